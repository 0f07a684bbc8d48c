// Patrol routes from the map to the guards: the builder's route objects, the choice of the
// nearest route of the environment in play, who gets one, the spawner's hook, a guard that
// then walks his route while one spawned far from any route keeps his spot, and the
// shipped map's mix of walking and standing guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/nav/nav_world.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/soldiers/waypoint_set.h"
#include "mission/enemy_wave_system.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/patrol_routes.h"
#include "scenes/mission1/soldier_templates.h"

namespace {

using namespace scenes::mission1;
using engine::GameObject;
using engine::Vec3;

// Two environments on one floor; the second's route lies between the first's and is not
// in play.
MapData two_environments() {
  MapData map;
  map.title = "Test";
  map.extent = 80;
  MapPart floor;
  floor.name = "Floor";
  floor.base = {0, -1, 0};
  floor.size = {80, 1, 80};
  floor.layer = fps::kLayerTerrain;
  map.ground.push_back(floor);
  MapEnvironment north;
  north.name = "North";
  north.title = "North";
  // Beat is an L: along z 10 from x -10 to x 10, then up to z 24. Gate is a straight line along z
  // -10. The tests count a route's points from 1, so the Beat's point 3 is (10, 0, 24).
  north.routes = {{"Beat", {{-10, 0, 10}, {10, 0, 10}, {10, 0, 24}}}, {"Gate", {{-10, 0, -10}, {10, 0, -10}}}};
  // A copy of North, so the two differ in nothing but names and routes; the assignment below
  // replaces North's two routes rather than adding to them.
  MapEnvironment south = north;
  south.name = "South";
  south.title = "South";
  south.routes = {{"Shadow", {{0, 0, 0}, {0, 0, 6}}}};
  map.environments = {north, south};
  return map;
}

// The static local is loaded on the first call and shared by the tests after it, so treat it as
// read-only.
const SoldierConfigs& shipped() {
  static const SoldierConfigs configs = load_soldier_configs(engine::asset_path("soldiers.json"));
  return configs;
}

class PatrolRoutes : public ::testing::Test {
 protected:
  // The map as a scene with North in play, so the navigation mesh is built at activation.
  void load() {
    (void)world.service<engine::nav::NavWorld>();
    // The callback fills built and spawner while the scene loads, so neither is of use before
    // load() has run. The map is built first because the hook at the end needs its routes.
    world.scenes().add("patrol", [this](engine::World& w) {
      engine::World::Batch batch(w);
      built = build_map(w, w.create_object("Mission"), map);
      // North alone is switched on. South's objects exist too but stay inactive, which is how the
      // route choice can tell them apart.
      built.list[0].root->set_active(true);
      w.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
      spawner = &w.create_object("WaveSystem").add<EnemyWaveSystem>();
      spawner->EnemyToSpawn = soldier_template(shipped()[SoldierRole::Assault]);
      spawner->SniperEnemy = soldier_template(shipped()[SoldierRole::Sniper]);
      // The hook gets the routes of both environments; leaving out those not in play is left to
      // the choice made at each spawn.
      spawner->on_spawned = patrol_route_hook(all_routes(built));
    });
    ASSERT_TRUE(world.load_scene("patrol"));
    ASSERT_TRUE(world.service<engine::nav::NavWorld>().has_mesh());
    routes = all_routes(built);
  }

  GameObject& point_at(Vec3 p) {
    GameObject& o = world.create_object("SpawnPoint");
    o.transform().set_position(p);
    return o;
  }
  // Soldiers spawned by the spawner at the points, in order.
  std::vector<GameObject*> spawn(const std::vector<Vec3>& at, bool sniper) {
    std::vector<engine::ObjectRef> points;
    for (const Vec3& p : at) points.emplace_back(point_at(p));
    const size_t before = spawner->EnemySpawned.size();
    spawner->SpawnEnemyAt(points, sniper);
    std::vector<GameObject*> soldiers;
    for (size_t i = before; i < spawner->EnemySpawned.size(); ++i) soldiers.push_back(spawner->EnemySpawned[i].get());
    return soldiers;
  }
  void run(float seconds) {
    // One step counts as a sixtieth of a second, so 12 seconds are 720 steps. Rounding keeps a
    // product just under a whole number from losing a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.step();
  }

  // Members are destroyed in reverse order, so the references in routes and built go before the
  // world they point into. The map comes first because the scene callback reads it.
  MapData map = two_environments();
  engine::World world;
  BuiltMap built;
  EnemyWaveSystem* spawner = nullptr;
  std::vector<engine::Ref<fps::WaypointSet>> routes;
};

TEST_F(PatrolRoutes, TheBuilderMakesOneWaypointSetPerRouteWithItsPointsInOrder) {
  load();
  ASSERT_EQ(built.list.size(), 2u);
  ASSERT_EQ(built.list[0].routes.size(), 2u);
  ASSERT_EQ(built.list[1].routes.size(), 1u);
  // Two routes from North and one from South: the list covers inactive environments as well.
  EXPECT_EQ(routes.size(), 3u);
  for (size_t e = 0; e < built.list.size(); ++e)
    for (size_t r = 0; r < built.list[e].routes.size(); ++r) {
      // Sets are matched to the data by index, so the builder must keep the order of both
      // environments and routes.
      const MapRoute& data = map.environments[e].routes[r];
      SCOPED_TRACE(data.name);
      fps::WaypointSet* set = built.list[e].routes[r].get();
      ASSERT_NE(set, nullptr);
      GameObject& route = set->game_object();
      EXPECT_EQ(route.name(), data.name);
      ASSERT_NE(route.parent(), nullptr);
      EXPECT_EQ(route.parent()->name(), "PatrolRoutes");
      EXPECT_EQ(route.parent()->parent(), built.list[e].root);
      EXPECT_EQ(route.active_in_hierarchy(), e == 0) << "only the environment in play";
      ASSERT_EQ(set->count(), static_cast<int>(data.points.size())) << "complete, awake or not";
      for (int i = 0; i < set->count(); ++i) {
        GameObject* p = set->point(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parent(), &route);
        // The expected name puts a fixed 0 before the index, which fits the two or three points of
        // the routes here.
        EXPECT_EQ(p->name(), "Point0" + std::to_string(i));
        EXPECT_LT(glm::distance(p->transform().position(), data.points[static_cast<size_t>(i)]), 1e-4f);
      }
    }
}

TEST_F(PatrolRoutes, TheNearestRouteOfTheEnvironmentInPlayWithinTheRadius) {
  load();
  const struct {
    const char* what;
    Vec3 at;
    const char* route;  // null: none
    // Counted from 1, as the brain's firstWaypoint is; 0 goes with the case that finds no route.
    int first;
  } cases[] = {
      {"beside the beat's start", {-12, 0, 8}, "Beat", 1},
      {"nearest the beat's far end", {14, 0, 27}, "Beat", 3},
      {"between the two, nearer the gate", {9, 0, -2}, "Gate", 2},
      {"on the other environment's route", {-1, 0, -3}, "Gate", 1},
      {"as near two points: the earlier", {0, 0, -3}, "Gate", 1},
      {"exactly at the radius", {-10 - kPatrolPickUpRadius, 0, -10}, "Gate", 1},
      {"just beyond it", {-10.1f - kPatrolPickUpRadius, 0, -10}, nullptr, 0},
  };
  // Some distances behind the table: (9, 0, -2) is 8.1 from the Gate's second point and 12.0 from
  // the Beat's. (-1, 0, -3) is 3.2 from South's route, but that is inactive, so the Gate's first
  // point wins at 11.4. (0, 0, -3) is 12.2 from both Gate points, and the tie goes to the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteChoice choice = nearest_route(routes, c.at);
    if (!c.route) {
      EXPECT_EQ(choice.route, nullptr);
      continue;
    }
    ASSERT_NE(choice.route, nullptr);
    EXPECT_EQ(choice.route->game_object().name(), c.route);
    EXPECT_EQ(choice.firstWaypoint, c.first);
    EXPECT_LE(choice.distance, kPatrolPickUpRadius);
  }
  // The same spot as the first case, 2.8 from the Beat's start: found with the default radius,
  // refused with a radius of 1.
  EXPECT_EQ(nearest_route(routes, {-12, 0, 8}, 1.0f).route, nullptr) << "a smaller radius";
}

TEST_F(PatrolRoutes, HuntersSnipersAndPostsKeepNoRoute) {
  load();
  const struct {
    const char* what;
    std::function<void(AI&)> configure;
    bool walks;
  } cases[] = {
      {"a guard", [](AI&) {}, true},
      {"a hunter", [](AI& a) { a.huntPlayer = true; }, false},
      {"a sniper", [](AI& a) { a.IsSniper = true; }, false},
      {"told to stand watch", [](AI& a) { a.standWatch = true; }, false},
  };
  engine::ObjectTemplate recipe = soldier_template(shipped()[SoldierRole::Assault]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each soldier stands 2.8 from the Beat's first point, well within reach, so the brain's flags
    // alone decide the result.
    GameObject& soldier = world.instantiate(recipe, {-12, 0, 8}, engine::math::kIdentity);
    AI* ai = soldier.get<AI>();
    ASSERT_NE(ai, nullptr);
    // The flags are set on the live brain after the copy is made, so the assignment has to read
    // the soldier and not his template.
    c.configure(*ai);
    EXPECT_EQ(assign_patrol_route(soldier, routes), c.walks);
    EXPECT_EQ(static_cast<bool>(ai->waypointSet), c.walks);
    if (c.walks) {
      EXPECT_EQ(ai->waypointSet.get(), built.list[0].routes[0].get());
      EXPECT_EQ(ai->firstWaypoint, 1);
    }
    world.destroy(soldier);
    world.step();
  }
  GameObject& crate = world.create_object("Crate");
  EXPECT_FALSE(assign_patrol_route(crate, routes)) << "no brain, nothing to give";
}

// The spawner's hook: a guard near a route walks it from its nearest point, on to the next
// and onward; one spawned far from every route stays on his spot; a sniper at a route
// stays too.
TEST_F(PatrolRoutes, TheSpawnersGuardsNearARouteWalkItAndTheOthersStand) {
  load();
  // The second guard is 22.4 from the nearest Gate points, out of reach. The sniper below is just
  // 2 from the Gate's second point, so his role keeps him off the route, not the distance.
  const std::vector<GameObject*> guards = spawn({{-12, 0, 8}, {0, 0, -30}}, false);
  const std::vector<GameObject*> snipers = spawn({{10, 0, -12}}, true);
  ASSERT_EQ(guards.size(), 2u);
  ASSERT_EQ(snipers.size(), 1u);
  AI* walker = guards[0]->get<AI>();
  AI* stander = guards[1]->get<AI>();
  AI* sniper = snipers[0]->get<AI>();
  ASSERT_TRUE(walker && stander && sniper);
  EXPECT_EQ(walker->waypointSet.get(), built.list[0].routes[0].get());
  EXPECT_EQ(walker->firstWaypoint, 1);
  EXPECT_FALSE(stander->waypointSet);
  EXPECT_FALSE(sniper->waypointSet);

  run(12);
  const Vec3 w = guards[0]->transform().position();
  // He starts at x -12 and his first point is at x -10, so passing x -4 shows that he reached it
  // and went on toward x 10.
  EXPECT_GT(w.x, -4.0f) << "on from the first point toward the second, at (" << w.x << ", " << w.z << ")";
  EXPECT_NEAR(w.z, 10.0f, 2.0f) << "along the beat";
  EXPECT_NE(walker->curWayPoint.get(), nullptr);
  EXPECT_LT(glm::distance(guards[1]->transform().position(), Vec3(0, 0, -30)), 1.0f) << "the other guards his spot";
  EXPECT_LT(glm::distance(snipers[0]->transform().position(), Vec3(10, 0, -12)), 1.0f);
}

// On the shipped map, from the campaign's spawn points, some guards reach a route and
// walk, the others stand: in every environment both happen often.
TEST(PatrolRoutesOfTheMap, SomeGuardsWalkAndOthersStandInEveryEnvironment) {
  const MapData map = load_map(engine::asset_path("maps/mission1.json"));
  for (const MapEnvironment& env : map.environments) {
    SCOPED_TRACE(env.name);
    size_t walk = 0;
    for (const MapPoint& spawn : env.points[kSpawiningPoints]) {
      // The huge start value means a spawn point in an environment without routes is never counted
      // as walking.
      float nearest = 1e9f;
      for (const MapRoute& route : env.routes)
        for (const Vec3& p : route.points) nearest = std::min(nearest, glm::distance(p, spawn.position));
      // The same radius as the spawner's choice uses by default, so the count matches what an
      // ordinary guard would be given there.
      if (nearest <= kPatrolPickUpRadius) ++walk;
    }
    const size_t all = env.points[kSpawiningPoints].size();
    // At least a quarter must walk and, below, at most nine tenths. Of 20 spawn points, 5 to 18
    // pass. Multiplying whole numbers avoids rounding.
    EXPECT_GE(walk * 4, all) << walk << " of " << all << " walk";
    EXPECT_LE(walk * 10, all * 9) << walk << " of " << all << " walk";
  }
}

}  // namespace
