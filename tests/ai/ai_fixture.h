#pragma once
// A headless arena for the soldiers' brains: a floor and walls (world geometry and cover
// props) with a navigation mesh, the roster on "NPC Manager", optionally the framework's
// player rig with the game's camera controller on its main camera, and soldiers built
// with the framework's body and the brain.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/rig/player_rig.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/soldiers/waypoint_set.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "view/camera_control.h"

namespace ai_test {

using engine::GameObject;
using engine::Vec3;

struct Box {
  Vec3 center;
  Vec3 size;
  int layer = fps::kLayerDefault;
};

struct Arena {
  bool player = true;
  Vec3 player_position{0.0f};
  float player_yaw = 0;
  std::vector<Box> boxes;
};

inline Arena without_player() {
  Arena a;
  a.player = false;
  return a;
}

// Four walls 3 m high round a square room: nothing outside sees in, nobody walks in.
inline void add_room(Arena& a, Vec3 center, float half) {
  const float t = 0.5f, h = 3;
  a.boxes.push_back({center + Vec3(0, h / 2, half + t / 2), {2 * half + 2 * t, h, t}});
  a.boxes.push_back({center + Vec3(0, h / 2, -half - t / 2), {2 * half + 2 * t, h, t}});
  a.boxes.push_back({center + Vec3(half + t / 2, h / 2, 0), {t, h, 2 * half}});
  a.boxes.push_back({center + Vec3(-half - t / 2, h / 2, 0), {t, h, 2 * half}});
}

// Degrees of yaw that face from `from` toward `to` across the ground.
inline float yaw_towards(Vec3 from, Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * engine::math::kRad2Deg;
}

inline engine::audio::ClipPtr clip(const char* name, float seconds = 0.2f) {
  return engine::audio::AudioClip::tone(name, 440, seconds);
}

struct Soldier {
  AI* ai = nullptr;
  fps::SoldierBody body;
  GameObject& root() const { return *body.root; }
  Vec3 position() const { return body.root->transform().position(); }
  fps::SoldierGun& gun() const { return *body.gun; }
  fps::SoldierHealth& health() const { return *body.health; }
};

class AiFixture : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 7;

  AiFixture() {
    engine::prefs::ProfileStore::set_current(&store);
    engine::Random::global().seed_with(kSeed);
  }
  ~AiFixture() override { engine::prefs::ProfileStore::set_current(nullptr); }

  // Builds the arena as a scene, so its navigation mesh is built at activation, then lets
  // the scene settle past the first second (the brains do not attack before that).
  void load(const Arena& arena = {}, float settle = 1.2f) {
    (void)world.service<engine::nav::NavWorld>();
    world.scenes().add("arena", [this, arena](engine::World& w) {
      engine::World::Batch batch(w);
      box(w, {{0, -0.5f, 0}, {120, 1, 120}});
      for (const Box& b : arena.boxes) box(w, b);
      roster = &w.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
      if (arena.player) {
        fps::PlayerRigOptions options;
        options.position = arena.player_position;
        options.yaw = arena.player_yaw;
        rig = fps::build_player_rig(w, options);
        camera = &rig.main_camera->add<CameraControl>();
        camera->playerObj = rig.body;
        rig.input_map->scripted = true;
      }
    });
    ASSERT_TRUE(world.load_scene("arena"));
    ASSERT_TRUE(world.service<engine::nav::NavWorld>().has_mesh());
    run(settle);
  }

  static GameObject& box(engine::World& w, const Box& b) {
    GameObject& o = w.create_object("Box");
    o.set_layer(b.layer);
    o.transform().set_position(b.center);
    o.add<engine::physics::BoxCollider>().set_size(b.size);
    return o;
  }

  // A soldier of faction 2 at `position` facing `yaw`; `configure` runs before the brain
  // wakes, as scene data would.
  Soldier soldier(Vec3 position, float yaw = 0, const std::function<void(AI&)>& configure = {},
                  const char* name = "Soldier") {
    Soldier s;
    engine::World::Batch batch(world);
    GameObject& root = world.create_object(name);
    root.transform().set_position(position);
    root.transform().set_rotation(engine::math::euler(0, yaw, 0));
    s.body = fps::build_soldier_body(root);
    s.ai = &root.add<AI>();
    s.ai->eyeHeight = s.body.eye_height;
    s.ai->factionNum = 2;
    if (configure) configure(*s.ai);
    return s;
  }

  // A patrol route of points on the ground.
  fps::WaypointSet& route(const std::vector<Vec3>& points) {
    engine::World::Batch batch(world);
    GameObject& o = world.create_object("Route");
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject& p = world.create_object("Point" + std::to_string(i + 1), &o);
      p.transform().set_position(points[i]);
    }
    return o.add<fps::WaypointSet>();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }
  // Steps until `done` holds or `seconds` have passed; whether it held.
  bool run_until(float seconds, const std::function<bool()>& done) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.step();
    }
    return done();
  }
  float now() const { return static_cast<float>(world.time().time); }

  // The player stays where he is put: his walker stops (gravity, input, stances, lean)
  // and its fields are the test's to set.
  void freeze_player() {
    step(30);  // let the capsule land first
    rig.mover->set_enabled(false);
  }
  Vec3 player_position() const { return rig.body->transform().position(); }
  void move_player(Vec3 feet) { rig.body->transform().set_position(feet + Vec3(0, 0.9f, 0)); }
  // A shot of the player's current gun, as the brains hear it.
  void player_fires(bool silent = false) {
    fps::GunUnit* gun = rig.rack->current();
    ASSERT_NE(gun, nullptr);
    gun->silent = silent;
    gun->fire_start_time = now();
  }

  engine::audio::NullAudioBackend& audio() {
    return *world.service<engine::audio::AudioSystem>().null_backend();
  }
  size_t plays_of(const char* clip_name) { return audio().plays_of(clip_name); }

  static float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  // How squarely the soldier faces the point: 1 straight at it.
  static float facing(const Soldier& s, Vec3 point) {
    Vec3 to = point - s.position();
    to.y = 0;
    return engine::math::dot(s.root().transform().forward(), engine::math::normalized(to));
  }

  engine::World world;
  engine::prefs::ProfileStore store{":memory:"};
  fps::SoldierRoster* roster = nullptr;
  fps::PlayerRig rig;
  CameraControl* camera = nullptr;
};

}  // namespace ai_test
