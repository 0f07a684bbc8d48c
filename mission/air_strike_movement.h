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
  static constexpr float kSpeed = 40.0f;           // units per second
  static constexpr float kLifetime = 10.0f;        // seconds from the first frame to DistroyIt
  static constexpr float kStrayLifetime = 8.0f;    // without a destination or a player
  static constexpr float kStrikeFarClip = 12000.0f;
  static constexpr const char* kAircraftTag = "Heli";  // every aircraft of a strike carries it

  bool can_move = false;
  engine::ObjectRef MyDestPos;             // set by the launcher
  engine::ObjectTemplate MissileToThrow;   // carries MissileMovement
  engine::ObjectRef MissileSpawnPos;       // under the aircraft
  engine::Vec3 DestPos{0.0f};
  bool ThrowMissilesCalled = false;
  // The main camera's far clip outside a strike, given back when the last aircraft goes.
  float normal_far_clip = 80.0f;

  void start() override;
  void update() override;

  engine::Routine ThrowMissiles();
  void DistroyIt();

  static void reflect(engine::Reflect<air_strike_movement>& r);
};
