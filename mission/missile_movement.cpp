/*
 * Steers a missile at the position its target holds in the current frame, so a moving target is
 * followed. On arrival the target's health, if it has one, takes the kill before the missile's own
 * object is destroyed.
 */
#include "mission/missile_movement.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_health.h"

namespace {

// Below this squared distance two positions count as the same point.
constexpr float kArrivedSqr = 9.9999994e-11f;

}  // namespace

void MissileMovement::update() {
  engine::GameObject* target = MyDestObj.get();
  if (!target) return;  // the soldier is gone: the missile stays where it is
  engine::Transform& t = transform();
  const engine::Vec3 goal = target->transform().position();
  const engine::Vec3 position = t.position();
  const engine::Vec3 heading = goal - position;
  if (engine::math::sqr_magnitude(heading) > 0.0f) t.set_rotation(engine::math::look_rotation(heading));
  // The step stops at the goal instead of passing it: a 0.02 s frame allows 1.2 units, so a target
  // 1 unit away is reached exactly.
  const engine::Vec3 moved = engine::math::move_towards(position, goal, kSpeed * world().time().delta_time);
  t.set_position(moved);
  if (engine::math::sqr_magnitude(goal - moved) < kArrivedSqr) {
    if (auto* health = target->get<fps::SoldierHealth>()) health->kill_by_air_strike();
    world().destroy(game_object());
  }
}

void MissileMovement::reflect(engine::Reflect<MissileMovement>& r) {
  r.name("MissileMovement");
  r.field("MyDestObj", &MissileMovement::MyDestObj);
  r.field("rotSpeed", &MissileMovement::rotSpeed);
  r.field("dir", &MissileMovement::dir);
}
