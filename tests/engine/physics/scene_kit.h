/*
 * Each helper creates a named object, places it, adds one collider and returns a reference to it,
 * so a test can build a scene in one line per shape. The objects belong to the caller's World, so
 * a returned reference must not be used after that world is gone.
 */
#pragma once
// Small scenes built in code for the physics tests.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/world.h"

namespace test {

inline engine::physics::BoxCollider& box(engine::World& w, const char* name, engine::Vec3 pos, engine::Vec3 size,
                                         int layer = 0) {
  engine::GameObject& o = w.create_object(name);
  o.set_layer(layer);
  o.transform().set_position(pos);
  auto& c = o.add<engine::physics::BoxCollider>();
  c.set_size(size);
  return c;
}

inline engine::physics::SphereCollider& sphere(engine::World& w, const char* name, engine::Vec3 pos, float radius) {
  engine::GameObject& o = w.create_object(name);
  o.transform().set_position(pos);
  auto& c = o.add<engine::physics::SphereCollider>();
  c.set_radius(radius);
  return c;
}

}  // namespace test
