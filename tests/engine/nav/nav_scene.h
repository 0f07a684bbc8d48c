#pragma once
// A 30 x 30 m floor (top at y = 0) with a 12 m wall across the middle, x -6..6 at z = 0.
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/world.h"

namespace test {

inline engine::GameObject& solid_box(engine::World& w, const char* name, engine::Vec3 pos, engine::Vec3 size) {
  engine::GameObject& o = w.create_object(name);
  o.transform().set_position(pos);
  o.add<engine::physics::BoxCollider>().set_size(size);
  return o;
}

inline void walled_floor(engine::World& w) {
  solid_box(w, "Floor", {0, -0.5f, 0}, {30, 1, 30});
  solid_box(w, "Wall", {0, 1, 0}, {12, 2, 1});
}

}  // namespace test
