/*
 * Keeps one source's mute in step with the shared audio settings by checking on each update, so a
 * changed setting needs no message to reach it.
 */
#include "frontend/audio_pause.h"

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "frontend/audio_rule.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager1.h"

void AudioPause::read_settings() {
  // Only the effects flag is refreshed here, even for a music source; without a store it keeps its
  // value.
  if (const auto* store = engine::prefs::ProfileStore::current())
    GameManager1::isSoundMute = store->get_string(keys::Sound) == keys::muted;
  apply();
}

void AudioPause::apply() {
  auto* s = game_object().get<engine::audio::AudioSource>();
  if (!s) return;
  const bool silent = (isMusic ? frontend::music_level() : frontend::effects_level()).silent;
  if (s->mute() != silent) s->set_mute(silent);
}

void AudioPause::reflect(engine::Reflect<AudioPause>& r) {
  r.name("AudioPause");
  r.field("isMusic", &AudioPause::isMusic);
  r.method("read_settings", &AudioPause::read_settings);
}
