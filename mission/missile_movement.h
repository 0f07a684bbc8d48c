#pragma once
// One homing missile of the air strike: flies straight at its soldier at 60 units a
// second and kills it by air strike on arrival.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class MissileMovement : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 60.0f;  // units per second

  engine::ObjectRef MyDestObj;  // the soldier to hit
  float rotSpeed = 180;         // kept for scene data; the flight does not use it
  engine::Vec3 dir{0.0f};       // kept for scene data; the flight does not use it

  void update() override;

  static void reflect(engine::Reflect<MissileMovement>& r);
};
