#pragma once
// Mutes its object's source while its setting (music or effects) is muted or at volume 0.
// On creation it reads the effects' mute flag from the stored "Sound", the key the
// settings write.
#include "engine/behaviour.h"

class AudioPause : public engine::Behaviour {
 public:
  bool isMusic = false;

  void awake() override { read_settings(); }
  void start() override { read_settings(); }
  void update() override { apply(); }
  void read_settings();
  void apply();

  static void reflect(engine::Reflect<AudioPause>& r);
};
