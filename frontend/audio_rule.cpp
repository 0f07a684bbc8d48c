/*
 * Holds the one rule that turns a mute flag and a volume into an audio level, and fills the
 * GameManager1 settings that the rule reads.
 */
#include "frontend/audio_rule.h"

#include <algorithm>

#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager1.h"

namespace frontend {

// The volume is clamped before the silence test: -0.2 becomes 0 and is silent, 1.4 plays at 1.
AudioLevel level_for(bool muted, float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  return {muted || v <= 0.0f, v};
}

AudioLevel effects_level() { return level_for(GameManager1::isSoundMute, GameManager1::sound_volume); }
AudioLevel music_level() { return level_for(GameManager1::isMusicMute, GameManager1::music_volume); }

void load_audio_settings() {
  const auto* store = engine::prefs::ProfileStore::current();
  // Without a store the settings stay as they are.
  if (!store) return;
  GameManager1::isMusicMute = store->get_string(keys::Music) == keys::muted;
  GameManager1::isSoundMute = store->get_string(keys::Sound) == keys::muted;
  GameManager1::music_volume = std::clamp(store->get_float(keys::music_value, 0.5f), 0.0f, 1.0f);
  GameManager1::sound_volume = std::clamp(store->get_float(keys::sound_value, 0.5f), 0.0f, 1.0f);
}

}  // namespace frontend
