/*
 * Runs a small pick-up, carry and release cycle from the update, with isTaken as its state.
 * Picking up stores the camera distance and the gap between object and pointer, and takes gravity
 * and rotation away from the body. Carrying feeds both stored values back into a new target
 * position each frame, and release restores the body. Turning by the axes happens only while the
 * object is held.
 */
#include "view/nl_drag_object.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {
constexpr int kRightButton = 1;
}

void Nl_DragObject::start() {
  rigidboy = engine::Ref<engine::physics::RigidBody>(game_object().get<engine::physics::RigidBody>());
}

engine::render::Camera* Nl_DragObject::camera() const {
  if (engine::render::Camera* c = Cam.get()) return c;
  return engine::render::Camera::main(world());
}

engine::Vec3 Nl_DragObject::pointer_at_depth(const engine::render::Camera& cam, float depth) const {
  const engine::Vec2 m = world().service<engine::input::Input>().mouse_position();
  return cam.screen_to_world_point({m.x, m.y, depth});
}

bool Nl_DragObject::pointer_over_me(const engine::render::Camera& cam) const {
  const engine::Vec2 m = world().service<engine::input::Input>().mouse_position();
  const engine::render::Ray ray = cam.screen_point_to_ray({m.x, m.y, 0});
  engine::physics::RaycastHit hit;
  auto* physics = world().find_service<engine::physics::PhysicsWorld>();
  if (!physics || !physics->raycast(ray.origin, ray.direction, &hit)) return false;
  // A hit on a child's collider counts as a hit on this object.
  return hit.object && (hit.object == &game_object() || hit.object->is_child_of(game_object()));
}

void Nl_DragObject::update() {
  engine::render::Camera* cam = camera();
  engine::physics::RigidBody* body = rigidboy.get();
  if (!cam || !body) return;
  const auto& input = world().service<engine::input::Input>();
  const bool alt = input.get_key("left alt");
  // Alt is needed to pick up but not to keep holding; only the button decides that below.
  if (!isTaken && alt && input.get_mouse_button_down(kRightButton) && pointer_over_me(*cam)) {
    isTaken = true;
    distanceZ = glm::length(transform().position() - cam->transform().position());
    // Keeps the object from jumping to the pointer: with the object at x 5 and the pointer point
    // at 4.8 the offset is 0.2, so moving the pointer to 5.8 carries the object to 6.
    offset = transform().position() - pointer_at_depth(*cam, distanceZ);
    // Clears the speed it had when caught, so it does not drift against the carrying.
    body->set_velocity({0, 0, 0});
    body->set_use_gravity(false);
    body->set_constraints(engine::physics::kFreezeRotation);
  }
  if (!isTaken) return;
  if (input.get_mouse_button(kRightButton)) {
    body->move_position(pointer_at_depth(*cam, distanceZ) + offset);
  } else {
    body->set_use_gravity(true);
    body->set_constraints(engine::physics::kFreezeNone);
    isTaken = false;
  }
  if (alt) {
    // A full axis turns 2 degrees in a frame of 0.02 seconds.
    const float turn = kTurnDegreesPerSecond * world().time().delta_time;
    const float h = input.get_axis("Horizontal"), v = input.get_axis("Vertical");
    // The pivot is the object's own position, so it turns without moving.
    if (h != 0) transform().rotate_around(transform().position(), engine::math::kUp, turn * h);
    if (v != 0) transform().rotate_around(transform().position(), engine::math::kRight, turn * v);
  }
}

void Nl_DragObject::reflect(engine::Reflect<Nl_DragObject>& r) {
  r.name("Nl_DragObject");
  r.field("rigidboy", &Nl_DragObject::rigidboy);
  r.field("distanceZ", &Nl_DragObject::distanceZ);
  r.field("isTaken", &Nl_DragObject::isTaken);
  r.field("offset", &Nl_DragObject::offset);
  r.field("dir", &Nl_DragObject::dir);
}
