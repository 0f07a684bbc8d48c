// The navigation mesh of each environment, built as the game builds it: at scene
// activation, from the colliders of the ground and the one environment that is active.
// Every point stands on the mesh (sniper points on their tops, not on the ground below;
// a barrel point next to it, the barrel being in the way), soldiers can walk from every
// player start to every spawn point, and guards can walk every patrol route.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "fps/layers.h"
#include "engine/world.h"
#include "scenes/mission1/map_builder.h"
#include "scenes/mission1/map_data.h"

namespace {

using namespace scenes::mission1;
using engine::Vec3;

const MapData& shipped() {
  static const MapData map = load_map(engine::asset_path("maps/mission1.json"));
  return map;
}

class EnvironmentNav : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const int index = GetParam();
    (void)nav();  // before the load, so the activation builds the mesh
    world.scenes().add("map", [index](engine::World& w) {
      engine::World::Batch batch(w);
      BuiltMap built = build_map(w, w.create_object("Mission"), shipped());
      built.list[static_cast<size_t>(index)].root->set_active(true);
    });
    ASSERT_TRUE(world.load_scene("map"));
    ASSERT_TRUE(nav().has_mesh());
  }
  engine::nav::NavWorld& nav() { return world.service<engine::nav::NavWorld>(); }
  const MapEnvironment& env() const { return shipped().environments[static_cast<size_t>(GetParam())]; }

  engine::World world;
};

TEST_P(EnvironmentNav, EveryPointSamplesOntoTheMeshAtItsOwnHeight) {
  for (int l = 0; l < kPointListCount; ++l)
    for (size_t i = 0; i < env().points[static_cast<size_t>(l)].size(); ++i) {
      const Vec3 p = env().points[static_cast<size_t>(l)][i].position;
      SCOPED_TRACE(env().name + " " + kPointListNames[static_cast<size_t>(l)] + " " + std::to_string(i));
      engine::nav::NavHit hit;
      ASSERT_TRUE(nav().sample_position(p, 1.5f, hit));
      const float beside = l == kExploisionBarrelSpawningPoints ? 1.3f : 0.8f;
      EXPECT_LT(glm::length(engine::Vec2(hit.position.x - p.x, hit.position.z - p.z)), beside);
      EXPECT_NEAR(hit.position.y, p.y, 0.3f);
    }
}

TEST_P(EnvironmentNav, SoldiersCanWalkFromEveryStartToEverySpawnPoint) {
  std::vector<Vec3> starts, spawns;
  for (const MapPoint& p : env().points[kSpawiningPoints]) {
    starts.push_back(p.position);
    spawns.push_back(p.position);
  }
  for (const MapPoint& p : env().points[kSpawiningPointsPlayerTdm]) starts.push_back(p.position);
  for (const MapPoint& p : env().points[kSpawningPointsEnemyTdm]) spawns.push_back(p.position);
  engine::nav::NavPath path;
  int checked = 0;
  for (size_t a = 0; a < starts.size(); ++a)
    for (size_t b = 0; b < spawns.size(); ++b) {
      if (glm::distance(starts[a], spawns[b]) < 0.5f) continue;
      ASSERT_TRUE(nav().calculate_path(starts[a], spawns[b], path));
      ASSERT_EQ(path.status, engine::nav::PathStatus::Complete)
          << env().name << ": from start " << a << " to spawn point " << b;
      EXPECT_LT(glm::distance(path.corners.back(), spawns[b]), 0.8f);
      EXPECT_GE(path.length(), glm::distance(starts[a], spawns[b]) - 1.0f);
      ++checked;
    }
  EXPECT_GT(checked, 500);
}

// A guard walks his route leg by leg, there and back: every point is on the mesh where
// it stands, and each leg is a complete path that does not wander far round.
TEST_P(EnvironmentNav, EveryPatrolRouteIsWalkableLegByLeg) {
  ASSERT_FALSE(env().routes.empty());
  engine::nav::NavPath path;
  for (const MapRoute& route : env().routes) {
    SCOPED_TRACE(env().name + " route " + route.name);
    for (size_t i = 0; i < route.points.size(); ++i) {
      const Vec3 p = route.points[i];
      engine::nav::NavHit hit;
      ASSERT_TRUE(nav().sample_position(p, 1.5f, hit)) << "point " << i;
      EXPECT_LT(glm::length(engine::Vec2(hit.position.x - p.x, hit.position.z - p.z)), 0.5f) << "point " << i;
      EXPECT_NEAR(hit.position.y, p.y, 0.3f) << "point " << i;
      if (i == 0) continue;
      const Vec3 from = route.points[i - 1];
      for (const auto& [a, b] : {std::pair{from, p}, std::pair{p, from}}) {
        ASSERT_TRUE(nav().calculate_path(a, b, path)) << "leg " << i;
        ASSERT_EQ(path.status, engine::nav::PathStatus::Complete) << "leg " << i;
        EXPECT_LT(glm::distance(path.corners.back(), b), 0.5f) << "leg " << i;
        EXPECT_LT(path.length(), 1.5f * glm::distance(a, b) + 4.0f) << "leg " << i << " goes a long way round";
      }
    }
  }
}

// A sniper's post is one from which he sees the ground, and so one from which he can be
// seen: his head (1.6 above the point) shows from standing eye height (1.9) on the mesh
// somewhere within 50 units. A post in the middle of a wide roof shows nothing.
TEST_P(EnvironmentNav, EverySniperPostOverlooksTheGround) {
  auto& physics = world.service<engine::physics::PhysicsWorld>();
  for (int l : {kSniperSpawningPoints, kSpawningPointsSniperEnemyTdm})
    for (size_t i = 0; i < env().points[static_cast<size_t>(l)].size(); ++i) {
      const Vec3 post = env().points[static_cast<size_t>(l)][i].position;
      const Vec3 head = post + Vec3(0, 1.6f, 0);
      bool seen = false;
      for (float ring = 10; ring <= 50 && !seen; ring += 8)
        for (int k = 0; k < 24 && !seen; ++k) {
          const float a = glm::radians(15.0f * static_cast<float>(k));
          engine::nav::NavHit hit;
          if (!nav().sample_position(Vec3(post.x + ring * std::sin(a), 0, post.z + ring * std::cos(a)), 2.0f, hit))
            continue;
          if (hit.position.y > 1.0f) continue;  // another roof, not the ground
          seen = !physics.linecast(hit.position + Vec3(0, 1.9f, 0), head, nullptr, fps::kBulletMask);
        }
      EXPECT_TRUE(seen) << env().name << " " << kPointListNames[static_cast<size_t>(l)] << " " << i << " at ("
                        << post.x << ", " << post.y << ", " << post.z << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Mission1, EnvironmentNav, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return shipped().environments[static_cast<size_t>(info.param)].name;
                         });

}  // namespace
