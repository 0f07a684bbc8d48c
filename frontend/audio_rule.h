#pragma once
// How the audio settings reach a source: silent when its setting is muted or its volume
// is 0, otherwise played at that volume. The shared flags and volumes of GameManager1
// are the settings; the profile keys are only their stored copy.
namespace frontend {

struct AudioLevel {
  bool silent = false;
  float volume = 1;  // the factor applied to the source's own volume
};

AudioLevel effects_level();  // "Sound" and "sound_value"
AudioLevel music_level();    // "Music" and "music_value"
AudioLevel level_for(bool muted, float volume);

// Music sources play at this fraction of the music volume.
inline constexpr float kMusicScale = 1.0f / 1.5f;

// Loads the stored mute flags and volumes into GameManager1 (every start, after the
// first-run defaults, so the shared state is what the player set last time).
void load_audio_settings();

}  // namespace frontend
