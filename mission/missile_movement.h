#pragma once
// One homing missile of the air strike: flies straight at its soldier at 60 units a
// second and kills it by air strike on arrival.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

class MissileMovement : public engine::Behaviour {
 public:
  engine::ObjectRef MyDestObj;  // the soldier to hit
  float rotSpeed = 180;
  engine::Vec3 dir{0.0f};

  void update() override;

  static void reflect(engine::Reflect<MissileMovement>& r);
};
