#pragma once
// The part of a soldier's brain that the framework reads and writes: side, target and
// alert state. The game's brain derives from this and adds its perception and
// behaviour; the roster, the soldier's health and its gun work on these fields typed,
// on the hot path, without knowing the game's class. Field names are the game's.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class SoldierBrain : public engine::Behaviour {
 public:
  // Configuration.
  int factionNum = 1;  // 1 = the player's side
  bool huntPlayer = false;
  bool ignoreFriendlyFire = false;
  float eyeHeight = 0.4f;
  float sneakRangeMod = 0.4f;

  // Target and alert state.
  engine::ObjectRef target;  // the player's body, the player's lean point, or a soldier
  engine::Ref<SoldierBrain> TargetAIComponent;
  float targetEyeHeight = 0;
  engine::Vec3 lastVisibleTargetPosition{0.0f};
  bool heardPlayer = false;
  bool damaged = false;
  bool playerAttacked = false;
  float attackedTime = -16;
  float attackTime = -16;  // busy attacking until this game time
  bool AmAttacking = false;

  // Death: stop every sequence; the health then disables the brain.
  virtual void stop_brain() { stop_all_routines(); }
  // The player used this soldier (the use action).
  virtual void command() {}

  static void reflect(engine::Reflect<SoldierBrain>& r);
  // Registers the fields above on a derived brain's class; its own reflect calls this,
  // because a class is described by its own reflect only.
  template <class T>
  static void reflect_fields(engine::Reflect<T>& r);
};

template <class T>
void SoldierBrain::reflect_fields(engine::Reflect<T>& r) {
  r.field("factionNum", &SoldierBrain::factionNum);
  r.field("huntPlayer", &SoldierBrain::huntPlayer);
  r.field("ignoreFriendlyFire", &SoldierBrain::ignoreFriendlyFire);
  r.field("eyeHeight", &SoldierBrain::eyeHeight);
  r.field("sneakRangeMod", &SoldierBrain::sneakRangeMod);
  r.field("target", &SoldierBrain::target);
  r.field("TargetAIComponent", &SoldierBrain::TargetAIComponent);
  r.field("targetEyeHeight", &SoldierBrain::targetEyeHeight);
  r.field("lastVisibleTargetPosition", &SoldierBrain::lastVisibleTargetPosition);
  r.field("heardPlayer", &SoldierBrain::heardPlayer);
  r.field("damaged", &SoldierBrain::damaged);
  r.field("playerAttacked", &SoldierBrain::playerAttacked);
  r.field("attackedTime", &SoldierBrain::attackedTime);
  r.field("attackTime", &SoldierBrain::attackTime);
  r.field("AmAttacking", &SoldierBrain::AmAttacking);
}

}  // namespace fps
