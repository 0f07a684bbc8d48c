#include "ai/ai.h"

#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_roster.h"

void AI::awake() {
  if (auto* roster = fps::SoldierRoster::find(world())) roster->register_brain(*this);
}

void AI::on_destroy() {
  if (auto* roster = fps::SoldierRoster::find(world())) roster->unregister_brain(*this);
}

void AI::reflect(engine::Reflect<AI>& r) {
  r.name("AI");
  fps::SoldierBrain::reflect_fields(r);
  r.field("IsSniper", &AI::IsSniper);
  r.field("PlayerDeathCamTargetPoint", &AI::PlayerDeathCamTargetPoint);
  r.field("IsAllowToAttack", &AI::IsAllowToAttack);
}
