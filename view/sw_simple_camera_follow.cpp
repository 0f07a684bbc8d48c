/*
 * Eases the camera toward its target's x, holding to the y and z it had at awake; without a target
 * it stays where it is.
 */
#include "view/sw_simple_camera_follow.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

void SWSimpleCameraFollow::awake() { startPos = transform().position(); }

void SWSimpleCameraFollow::update() {
  const engine::GameObject* t = target.get();
  if (!t) return;
  const engine::Vec3 goal{t->transform().position().x, startPos.y, startPos.z};
  const engine::Vec3 p = transform().position();
  // The cap keeps a frame longer than one second from overshooting the goal; at 0.1 s, a gap of 10
  // closes by 1.
  const float k = std::min(1.0f, world().time().delta_time);
  transform().set_position(p + (goal - p) * k);
}

void SWSimpleCameraFollow::reflect(engine::Reflect<SWSimpleCameraFollow>& r) {
  r.name("SWSimpleCameraFollow");
  r.field("target", &SWSimpleCameraFollow::target);
  r.field("startPos", &SWSimpleCameraFollow::startPos);
  r.field("targetPos", &SWSimpleCameraFollow::targetPos);
}
