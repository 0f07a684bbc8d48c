#pragma once
// The soldier's brain. The framework's brain base carries side, target and alert state;
// this adds what the mission reads and writes on every soldier: the sniper flag reported
// at death, the death replay camera's target point, and the permission to fire.
#include "engine/handle.h"
#include "fps/soldiers/soldier_brain.h"

class AI : public fps::SoldierBrain {
 public:
  bool IsSniper = false;
  engine::ObjectRef PlayerDeathCamTargetPoint;
  bool IsAllowToAttack = false;  // set and cleared by the spawner's allow and stop commands

  void awake() override;
  void on_destroy() override;

  static void reflect(engine::Reflect<AI>& r);
};
