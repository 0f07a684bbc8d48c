#pragma once
// The background music: plays its object's source before the first frame; change_music
// switches between its two loops.
#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"

class ingame_music : public engine::Behaviour {
 public:
  engine::audio::ClipPtr clip1, clip2;

  void start() override;
  void change_music(int i);

  static void reflect(engine::Reflect<ingame_music>& r);
};
