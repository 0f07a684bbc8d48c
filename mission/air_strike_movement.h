#pragma once
// The air strike's aircraft: flies from where it was created to its destination at
// 40 units a second, fires one homing missile at every living enemy on its second frame,
// and is gone 10 s after it appeared.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object_template.h"
#include "engine/routine.h"

class air_strike_movement : public engine::Behaviour {
 public:
  bool can_move = false;
  engine::ObjectRef MyDestPos;             // set by the launcher
  engine::ObjectTemplate MissileToThrow;   // carries MissileMovement
  engine::ObjectRef MissileSpawnPos;       // under the aircraft
  engine::Vec3 DestPos{0.0f};
  bool ThrowMissilesCalled = false;

  void start() override;
  void update() override;

  engine::Routine ThrowMissiles();
  void DistroyIt();

  static void reflect(engine::Reflect<air_strike_movement>& r);
};
