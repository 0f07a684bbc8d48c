#pragma once
// Applies the audio settings to every source of its object, every frame: music sources
// at the music volume / 1.5, effect sources at the effects volume, and each silent while
// its setting is muted or at volume 0. The sources' own volumes are what the settings
// scale, taken when a source is first seen.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::audio {
class AudioSource;
}

class music_sound_on_off : public engine::Behaviour {
 public:
  bool isMusic = false;
  engine::audio::ClipPtr victory_sound;

  void awake() override { apply(); }
  void on_enable() override { apply(); }
  void start() override { apply(); }
  void update() override { apply(); }
  void stop_ingame_play_vic();
  void apply();

  static void reflect(engine::Reflect<music_sound_on_off>& r);

 private:
  struct Governed {
    engine::Ref<engine::audio::AudioSource> source;
    float base = 1;
  };
  std::vector<Governed> sources_;
  std::vector<engine::audio::AudioSource*> scratch_;
};
