#pragma once
// A short shake of the camera it sits on (the main camera of the player rig): a random
// offset that fades out over `duration` seconds of game time. The air strike's explosion
// starts it with Shake(), which also enables it; idle, it disables itself at its next
// late update. Put it on the main camera after the camera controller, so its late update
// runs after the camera has been placed; the offset is taken back whenever nobody else
// placed the camera in between.
#include "engine/behaviour.h"
#include "engine/math.h"

class CameraShake : public engine::Behaviour {
 public:
  float duration = 0.5f;    // seconds one shake lasts
  float magnitude = 0.15f;  // largest offset at the start, in units; fades linearly to 0
  float remaining = 0;      // seconds left of the current shake

  // Starts a shake (again, from full strength, when one is running).
  void Shake();

  void on_disable() override;
  void late_update() override;

  static void reflect(engine::Reflect<CameraShake>& r);

 private:
  void take_back_offset();

  engine::Vec3 base_{0.0f};    // where the camera was before this frame's offset
  engine::Vec3 placed_{0.0f};  // the local position it left the camera at
  bool offset_on_ = false;
};
