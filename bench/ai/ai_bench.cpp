// Forty soldier brains in a fight, headless at the fixed 1/60 s frame: the cost of one
// whole frame (sight rays, hearing, sequences, shots, turns, navigation agents, animators
// and poses), and of the brains' own share.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ai/ai.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/rig/player_rig.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "view/camera_control.h"

namespace {

using engine::Vec3;

void box(engine::World& w, Vec3 center, Vec3 size) {
  engine::GameObject& o = w.create_object("Wall");
  o.transform().set_position(center);
  o.add<engine::physics::BoxCollider>().set_size(size);
}

// A 100 m floor with a few walls, the player in the middle, twenty soldiers of each side
// facing each other across him; a quarter of the enemies hunt him. Nobody can be hurt,
// so the fight goes on for as long as the benchmark runs.
struct Arena {
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  std::vector<AI*> brains;

  explicit Arena(bool with_brains) {
    engine::prefs::ProfileStore::set_current(&store);
    engine::Random::global().seed_with(42);
    world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    engine::World& w = *world;
    (void)w.service<engine::nav::NavWorld>();
    w.scenes().add("arena", [](engine::World& w) {
      engine::World::Batch batch(w);
      box(w, {0, -0.5f, 0}, {100, 1, 100});
      box(w, {-20, 1.5f, 0}, {1, 3, 12});
      box(w, {20, 1.5f, 0}, {1, 3, 12});
      box(w, {0, 1.5f, -30}, {16, 3, 1});
      box(w, {0, 1.5f, 30}, {16, 3, 1});
      w.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
      fps::PlayerRig rig = fps::build_player_rig(w);
      rig.main_camera->add<CameraControl>().playerObj = rig.body;
      rig.input_map->scripted = true;
      rig.avatar->damage_allowed = [] { return false; };
    });
    w.load_scene("arena");
    for (int i = 0; i < 40; ++i) {
      const bool enemy = i % 2 == 0;
      const float x = -19.0f + 2.0f * static_cast<float>(i / 2) + (enemy ? 0.0f : 0.5f);
      const float z = enemy ? 12.0f : -12.0f;
      engine::World::Batch batch(w);
      engine::GameObject& root = w.create_object(enemy ? "Enemy" : "Companion");
      root.transform().set_position({x, 0, z});
      root.transform().set_rotation(engine::math::euler(0, enemy ? 180.0f : 0.0f, 0));
      fps::SoldierBody body = fps::build_soldier_body(root);
      body.health->may_take_damage = false;
      if (!with_brains) continue;
      AI& ai = root.add<AI>();
      ai.eyeHeight = body.eye_height;
      ai.factionNum = enemy ? 2 : 1;
      ai.huntPlayer = enemy && i % 8 == 0;
      ai.IsAllowToAttack = true;
      brains.push_back(&ai);
    }
  }
  ~Arena() {
    world.reset();
    engine::prefs::ProfileStore::set_current(nullptr);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world->step();
  }
  int attacking() const {
    int n = 0;
    for (AI* ai : brains) n += ai->AmAttacking ? 1 : 0;
    return n;
  }
};

void run_frames(benchmark::State& state, bool with_brains) {
  engine::Log::set_level(engine::LogLevel::Warning);
  Arena arena(with_brains);
  arena.run(60 * 8);  // into the fight; buffers and sequence frames warmed up
  long frames = 0;
  double attacking = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arena.world->step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
    attacking += arena.attacking();
  }
  state.counters["us_per_frame"] = benchmark::Counter(seconds * 1e6 / static_cast<double>(frames));
  state.counters["attacking"] = benchmark::Counter(attacking / static_cast<double>(frames));
}
void BM_FortyBrainsInAFight(benchmark::State& state) { run_frames(state, true); }
BENCHMARK(BM_FortyBrainsInAFight)->Unit(benchmark::kMicrosecond);

// The same soldiers without brains, standing idle: what the bodies cost by themselves
// (poses, hit boxes, agents, animators), for telling the brains' share apart.
void BM_FortyBodiesWithoutBrains(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_FortyBodiesWithoutBrains)->Unit(benchmark::kMicrosecond);

}  // namespace
