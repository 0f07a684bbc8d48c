/*
 * Keeps audio and navigation flags in static members, so one set of values is shared by the whole
 * program and outlives any scene object. Creating the behaviour refreshes just the two mute flags;
 * in this class the volumes and the weapon-selection flag change only through the reset. All five
 * are also registered by name in the engine's static field table.
 */
#include "mission/game_manager1.h"

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "frontend/profile_keys.h"

bool GameManager1::isMusicMute = false;
bool GameManager1::isSoundMute = false;
float GameManager1::music_volume = 0.0f;
float GameManager1::sound_volume = 0.0f;
bool GameManager1::make_weapon_selection = false;

void GameManager1::reset_shared_state() {
  isMusicMute = false;
  isSoundMute = false;
  music_volume = 0.0f;
  sound_volume = 0.0f;
  make_weapon_selection = false;
}

void GameManager1::awake() {
  const auto* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("GameManager1: no profile store; the mute flags stay as they are");
    return;
  }
  // A missing key reads as "no"; the flag becomes true only when the text equals keys::muted.
  isMusicMute = store->get_string(keys::Music, "no") == keys::muted;
  isSoundMute = store->get_string(keys::Sound, "no") == keys::muted;
}

void GameManager1::reflect(engine::Reflect<GameManager1>& r) {
  r.name("GameManager1");
  auto& statics = engine::StaticFields::instance();
  statics.add("GameManager1.isMusicMute", &GameManager1::isMusicMute);
  statics.add("GameManager1.isSoundMute", &GameManager1::isSoundMute);
  statics.add("GameManager1.music_volume", &GameManager1::music_volume);
  statics.add("GameManager1.sound_volume", &GameManager1::sound_volume);
  statics.add("GameManager1.make_weapon_selection", &GameManager1::make_weapon_selection);
}
