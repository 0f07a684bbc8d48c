#pragma once
// Small scenes for the player tests: an in-memory profile, a world with a floor, and the
// full player rig or single parts of it.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/rig/player_rig.h"

namespace fps_test {

// Installs a fresh in-memory profile as the current one for the life of the object.
class ProfileScope {
 public:
  ProfileScope() : previous_(engine::prefs::ProfileStore::current()) {
    engine::prefs::ProfileStore::set_current(&store);
  }
  ~ProfileScope() { engine::prefs::ProfileStore::set_current(previous_); }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

  engine::prefs::ProfileStore store{":memory:"};

 private:
  engine::prefs::ProfileStore* previous_;
};

inline engine::GameObject& box(engine::World& world, const char* name, engine::Vec3 centre, engine::Vec3 size,
                               int layer = fps::kLayerDefault) {
  engine::GameObject& o = world.create_object(name);
  o.set_layer(layer);
  o.transform().set_position(centre);
  o.add<engine::physics::BoxCollider>().set_size(size);
  return o;
}

// A floor whose top is at y = 0.
inline engine::GameObject& floor(engine::World& world) {
  return box(world, "Floor", {0, -0.5f, 0}, {400, 1, 400}, fps::kLayerTerrain);
}

class PlayerTest : public ::testing::Test {
 protected:
  ProfileScope profile;  // before the world: the rig reads the profile as it wakes
  engine::World world;
  engine::input::Input& input = world.service<engine::input::Input>();

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  float now() const { return static_cast<float>(world.time().time); }

  // The rig on a floor, settled on its feet.
  fps::PlayerRig rig_on_floor(const fps::PlayerRigOptions& options = {}) {
    floor(world);
    fps::PlayerRig rig = fps::build_player_rig(world, options);
    frames(30);
    return rig;
  }
};

}  // namespace fps_test
