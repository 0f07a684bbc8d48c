#pragma once
// Where the game is heard from: placed on the main camera object. Position and
// orientation are the object's; the newest enabled listener wins. Volume and pause are
// listener-wide and live on the AudioSystem (mirrored here for convenience).
#include "engine/behaviour.h"

namespace engine::audio {

class AudioSystem;

class AudioListener : public Behaviour {
 public:
  float volume() const;
  void set_volume(float v);
  bool pause() const;
  void set_pause(bool p);

  void on_enable() override;
  void on_disable() override;

  static void reflect(Reflect<AudioListener>& r);

 private:
  AudioSystem& system() const;
};

}  // namespace engine::audio
