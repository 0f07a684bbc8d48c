#pragma once
// A soldier's death cry, on its "DeathSound" child: before the first frame it gives the
// child's audio source one of `DieClips` (chosen by the cosmetic generator, so the
// mission's random sequence is the same with or without cries); the framework calls
// PlaySound when the soldier dies, after it has cut his voice. No clips: silent.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "fps/soldiers/death_sound.h"

namespace engine::audio {
class AudioSource;
}

class EnemyDeathSystem : public fps::DeathSound {
 public:
  std::vector<engine::audio::ClipPtr> DieClips;
  engine::Ref<engine::audio::AudioSource> AS;  // the own audio source

  void start() override;
  void PlaySound();
  void play_death_sound() override { PlaySound(); }
  static void reflect(engine::Reflect<EnemyDeathSystem>& r);

 private:
  void take_source();
};
