/*
 * The constructor assembles everything and SetUp then takes over the input and runs the first
 * frame. A derived fixture that adds parts to the rig should do so before it calls this SetUp, so
 * that they take part in that frame. Time advances through step and run, at 60 frames to the
 * second.
 */
#pragma once
// A headless world with a floor and the framework's player rig, its input scripted, and
// the game's camera controller on the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/player/weapon_bob.h"
#include "fps/rig/player_rig.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "view/camera_control.h"

class RigFixture : public ::testing::Test {
 protected:
  engine::World world;
  // Kept in memory, so no test sees another's settings. It is destroyed before the world, which is
  // why the destructor first clears the current store.
  engine::prefs::ProfileStore store{":memory:"};
  fps::PlayerRig rig;
  CameraControl* camera = nullptr;

  RigFixture() {
    // Comes before the rig is built, so settings used during activation already come from this
    // store.
    engine::prefs::ProfileStore::set_current(&store);
    box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    // Holds back activation until the camera controller has its references and offset.
    engine::World::Batch batch(world);
    rig = fps::build_player_rig(world);
    camera = &rig.main_camera->add<CameraControl>();
    camera->playerObj = rig.body;
    camera->PlayerCharacterComponent = rig.player_model;
    camera->offset = {0.4f, 0.5f};
  }
  ~RigFixture() override { engine::prefs::ProfileStore::set_current(nullptr); }

  void SetUp() override {
    rig.input_map->scripted = true;
    step();
  }

  engine::GameObject& box(const char* name, engine::Vec3 position, engine::Vec3 size, int layer = 0) {
    engine::GameObject& o = world.create_object(name);
    o.set_layer(layer);
    // The position is the centre of the box: the floor at -0.5 with height 1 has its top at 0.
    o.transform().set_position(position);
    o.add<engine::physics::BoxCollider>().set_size(size);
    return o;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // Rounds to whole frames, so 0.45 seconds are 27 and a product just under a whole number does
  // not lose one.
  void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }
  float now() const { return static_cast<float>(world.time().time); }

  engine::Vec3 body_position() const { return rig.body->transform().position(); }
  engine::Vec3 camera_position() const { return rig.main_camera->transform().position(); }
  // Distance from the body to the main camera, across the ground.
  float camera_reach() const {
    // Height is left out, so looking up or down counts only by its effect on the ground distance.
    engine::Vec3 d = camera_position() - body_position();
    return std::hypot(d.x, d.z);
  }
};
