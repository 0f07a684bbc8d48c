// Physics and navigation over a 100 x 100 m map of 200 boxes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"

using engine::Vec3;
using engine::World;
using namespace engine::physics;
using namespace engine::nav;

namespace {

// A small deterministic generator, so every run measures the same map.
struct Lcg {
  uint32_t s = 12345;
  float next() {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    s = s * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, as many as a float holds exactly, so the result is at least 0 and
    // stays below 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Each call starts a new Lcg from the same seed, so the shared map and the private worlds below
// get the same boxes. The floor is 1 m thick and centred at y = -0.5, which puts its top at y = 0.
void build_map(World& w) {
  auto& floor = w.create_object("Floor");
  floor.transform().set_position({0, -0.5f, 0});
  floor.add<BoxCollider>().set_size({100, 1, 100});
  Lcg rng;
  // 200 boxes on a jittered 14 x 15 grid, leaving lanes to walk between them.
  int made = 0;
  // The grid has 210 cells and filling stops at 200 boxes: 14 full rows make 196, and the last row
  // gets 4.
  for (int gz = 0; gz < 15 && made < 200; ++gz)
    for (int gx = 0; gx < 14 && made < 200; ++gx, ++made) {
      // Before the jitter of up to 1 m, x runs from -45 to 44.7 and z from -45 to 44.6, so the box
      // centres stay on the floor.
      float x = -45.0f + gx * 6.9f + rng.range(-1.0f, 1.0f);
      float z = -45.0f + gz * 6.4f + rng.range(-1.0f, 1.0f);
      Vec3 size(rng.range(1.0f, 3.5f), rng.range(1.0f, 3.0f), rng.range(1.0f, 3.5f));
      auto& o = w.create_object("Box");
      // Raised by half its height, so the box stands on the floor's top.
      o.transform().set_position({x, size.y * 0.5f, z});
      o.transform().set_euler_angles({0, rng.range(0.0f, 90.0f), 0});
      o.add<BoxCollider>().set_size(size);
    }
}

// Member order matters: the world must exist before the two services are taken from it, and all
// three are ready when the constructor body runs. The boxes are placed before the navigation
// build, which needs them.
struct Map {
  Map() {
    engine::Log::set_level(engine::LogLevel::Warning);
    build_map(world);
    nav.build();
  }
  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  NavWorld& nav = world.service<NavWorld>();
};

// Built on the first call and then shared by the benchmarks that only query it. Callers fetch it
// before their timed loop, so the build is never measured. A benchmark that moves or adds objects
// needs a world of its own.
Map& map() {
  static Map m;
  return m;
}

// Casts 64 prepared rays from the west edge to the east edge, 0.3 to 1.5 m above the floor.
// Directions are left unnormalized, as end minus start, and their length is passed separately as
// the distance limit.
void BM_RaycastAllAcrossMap(benchmark::State& state) {
  Map& m = map();
  std::vector<RaycastHit> hits;
  hits.reserve(64);
  Lcg rng;
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 64; ++i) {
    Vec3 from(-50.0f, rng.range(0.3f, 1.5f), rng.range(-50.0f, 50.0f));
    Vec3 to(50.0f, rng.range(0.3f, 1.5f), rng.range(-50.0f, 50.0f));
    rays.emplace_back(from, to - from);
  }
  size_t i = 0, total = 0;
  for (auto _ : state) {
    // The mask wraps the index because 64 is a power of two: iteration 64 uses ray 0 again.
    auto& r = rays[i++ & 63];
    total += static_cast<size_t>(m.physics.raycast_all(r.first, r.second, hits, glm::length(r.second)));
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllAcrossMap);

// The scan every query starts with, when nothing moved.
void BM_SyncUnchangedMap(benchmark::State& state) {
  Map& m = map();
  for (auto _ : state) m.physics.sync_transforms();
  state.counters["colliders"] = static_cast<double>(m.physics.active_collider_count());
}
BENCHMARK(BM_SyncUnchangedMap);

// 64 horizontal directions, the same every run.
std::vector<Vec3> flat_directions() {
  Lcg rng;
  std::vector<Vec3> dirs;
  for (int i = 0; i < 64; ++i) dirs.push_back(glm::normalize(Vec3(rng.range(-1, 1), 0.0f, rng.range(-1, 1))));
  return dirs;
}

void BM_RaycastNearest(benchmark::State& state) {
  Map& m = map();
  RaycastHit hit;
  const std::vector<Vec3> dirs = flat_directions();
  size_t i = 0;
  // Starts 1 m above the centre of the map and looks up to 100 m, farther than the floor's edge in
  // any flat direction.
  for (auto _ : state) benchmark::DoNotOptimize(m.physics.raycast({0, 1, 0}, dirs[i++ & 63], &hit, 100.0f));
}
BENCHMARK(BM_RaycastNearest);

void BM_SphereCast(benchmark::State& state) {
  Map& m = map();
  RaycastHit hit;
  const std::vector<Vec3> dirs = flat_directions();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(m.physics.sphere_cast({0, 1, 0}, 0.3f, dirs[i++ & 63], &hit, 5.0f));
}
BENCHMARK(BM_SphereCast);

// Each of 32 pairs starts in a strip at x -48 to -40 and ends at x 40 to 48, so a path has to
// cross the whole field of boxes.
void BM_PathQueryAcrossMap(benchmark::State& state) {
  Map& m = map();
  NavPath path;
  path.corners.reserve(256);
  Lcg rng;
  std::vector<std::pair<Vec3, Vec3>> pairs;
  for (int i = 0; i < 32; ++i)
    pairs.emplace_back(Vec3(rng.range(-48, -40), 0, rng.range(-48, 48)), Vec3(rng.range(40, 48), 0, rng.range(-48, 48)));
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto& p = pairs[i++ & 31];
    // Adds 1 only when the query succeeds and the path is complete, so the counter below is the
    // share of complete paths, from 0 to 1.
    found += m.nav.calculate_path(p.first, p.second, path) && path.status == PathStatus::Complete;
  }
  state.counters["complete"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQueryAcrossMap);

void BM_NavMeshBuild(benchmark::State& state) {
  Map& m = map();
  NavGeometry geometry;
  // Collected once before timing, so the loop measures only the mesh build.
  collect_scene_geometry(m.world, kAllLayers, geometry);
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.build(geometry, NavBuildSettings{}));
  state.counters["polygons"] = mesh.stats().polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

// A whole physics frame: the fixed step with 20 crates falling and piling up among the boxes.
void BM_SimulationStepTwentyBodies(benchmark::State& state) {
  // Uses its own world, because the crates move and would disturb the shared map.
  World world;
  build_map(world);
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  Lcg rng;
  for (int i = 0; i < 20; ++i) {
    auto& o = world.create_object("Crate");
    o.transform().set_position({rng.range(-10, 10), rng.range(3, 12), rng.range(-10, 10)});
    o.add<BoxCollider>().set_size({0.8f, 0.8f, 0.8f});
    o.add<RigidBody>();
  }
  for (int f = 0; f < 10; ++f) world.step();
  // Steps physics directly rather than through world.step(), which keeps the other systems out of
  // the measurement.
  for (auto _ : state) physics.simulate(1.0f / 60.0f);
}
BENCHMARK(BM_SimulationStepTwentyBodies);

void BM_FortyAgentsOneFrame(benchmark::State& state) {
  World world;
  engine::Log::set_level(engine::LogLevel::Warning);
  build_map(world);
  NavWorld& nav = world.service<NavWorld>();
  nav.build();
  std::vector<NavAgent*> agents;
  Lcg rng;
  std::vector<Vec3> west, east;
  for (int i = 0; i < 40; ++i) {
    // Starts and goals run in opposite z order, so the routes cross: agent 0 goes from z = -40 to
    // 40, agent 39 from z = 38 to -38.
    west.emplace_back(rng.range(-48, -40), 0, -40.0f + 2.0f * i);
    east.emplace_back(rng.range(40, 48), 0, 40.0f - 2.0f * i);
    auto& o = world.create_object("Agent");
    o.transform().set_position(west.back());
    agents.push_back(&o.add<NavAgent>());
  }
  for (int i = 0; i < 40; ++i) agents[i]->set_destination(east[i]);
  for (int f = 0; f < 30; ++f) world.step();  // paths found, everyone walking
  size_t frame = 0, samples = 0, moving = 0;
  for (auto _ : state) {
    // Only the navigation update is timed, not a whole world step.
    nav.after_update(world);
    // Sampling and turning back happen every 64th frame, which spreads their cost thinly over the
    // timed loop.
    if ((++frame & 63) == 0) {
      ++samples;
      for (int i = 0; i < 40; ++i) {
        moving += glm::length(agents[i]->velocity()) > 0.1f;
        // An agent with no path left and none pending gets a new goal: west if its last
        // destination was within 1 m of its east point, otherwise east.
        if (!agents[i]->has_path() && !agents[i]->path_pending())  // arrived: turn back
          agents[i]->set_destination(glm::length(agents[i]->destination() - east[i]) < 1.0f ? west[i] : east[i]);
      }
    }
  }
  // Average number of the 40 agents moving per sample. A run shorter than 64 iterations takes no
  // sample and reports 0 instead of dividing by zero.
  state.counters["moving"] = samples ? static_cast<double>(moving) / static_cast<double>(samples) : 0.0;
}
BENCHMARK(BM_FortyAgentsOneFrame);

}  // namespace
