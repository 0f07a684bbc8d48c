#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/nav/nav_geometry.h"
#include "engine/physics/rigid_body.h"
#include "tests/engine/nav/nav_scene.h"

using engine::Mat4;
using engine::Vec3;
using engine::World;
using namespace engine::nav;

namespace {

TEST(NavMesh, SceneActivationBuildsFromStaticCollidersAndLogsTheTime) {
  World world;
  NavWorld& nav = world.service<NavWorld>();
  engine::Log::Capture log;
  world.scenes().add("arena", [](World& w) {
    test::walled_floor(w);
    // A falling crate is not ground to walk on.
    auto& crate = test::solid_box(w, "Crate", {10, 5, 10}, {4, 4, 4});
    crate.add<engine::physics::RigidBody>();
  });
  ASSERT_TRUE(world.load_scene("arena"));
  ASSERT_TRUE(nav.has_mesh());
  EXPECT_TRUE(log.contains("navigation mesh built in "));
  EXPECT_TRUE(log.contains("'arena'"));
  EXPECT_EQ(nav.mesh().stats().input_triangles, 24);  // floor and wall, not the crate

  NavHit hit;
  ASSERT_TRUE(nav.sample_position({10, 3, 10}, 4.0f, hit));  // under the crate is open floor
  EXPECT_NEAR(hit.position.y, 0.0f, 0.11f);
  EXPECT_FALSE(nav.sample_position({0, 0, 40}, 2.0f, hit));  // far outside the floor
  EXPECT_FALSE(nav.sample_position({0, 1, 0}, 0.3f, hit));   // inside the wall
}

TEST(NavMesh, PathGoesAroundTheWall) {
  World world;
  test::walled_floor(world);
  NavWorld& nav = world.service<NavWorld>();
  NavPath path;
  ASSERT_TRUE(nav.calculate_path({0, 0, -8}, {0, 0, 8}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::length(path.corners.front() - Vec3(0, 0, -8)), 0.0f, 0.3f);
  EXPECT_NEAR(glm::length(path.corners.back() - Vec3(0, 0, 8)), 0.0f, 0.3f);
  // Around an end of the wall: at least from (0,-8) to (6.5, 0) and back to (0, 8).
  EXPECT_GT(path.length(), 2.0f * std::sqrt(6.5f * 6.5f + 8.0f * 8.0f) - 0.5f);
  for (const Vec3& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 6.0f && std::abs(c.z) < 0.5f);

  NavPath straight;
  ASSERT_TRUE(nav.calculate_path({-10, 0, -8}, {-10, 0, 8}, straight));
  EXPECT_EQ(straight.corners.size(), 2u);
  EXPECT_NEAR(straight.length(), 16.0f, 0.3f);
}

TEST(NavMesh, UnreachableTargetGivesAPartialPath) {
  World world;
  test::walled_floor(world);
  test::solid_box(world, "Island", {40, -0.5f, 0}, {6, 1, 6});  // separate floor, 7 m gap
  NavWorld& nav = world.service<NavWorld>();
  NavPath path;
  ASSERT_TRUE(nav.calculate_path({0, 0, -8}, {40, 0, 0}, path));
  EXPECT_EQ(path.status, PathStatus::Partial);
  EXPECT_LT(path.corners.back().x, 15.1f);  // ends at the near edge of the main floor
  EXPECT_FALSE(nav.calculate_path({0, 0, -8}, {100, 0, 0}, path));  // nowhere near the mesh
  EXPECT_EQ(path.status, PathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMesh, GeometryBoxFacesPointOutwardEvenWhenMirrored) {
  NavGeometry g;
  Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
  g.add_box(mirrored, {0, 0, 0}, {2, 2, 2});
  ASSERT_EQ(g.triangle_count(), 12u);
  int up = 0;
  for (size_t t = 0; t < g.triangle_count(); ++t) {
    auto v = [&](int k) {
      int i = g.triangles[t * 3 + k];
      return Vec3(g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]);
    };
    Vec3 n = glm::cross(v(1) - v(0), v(2) - v(0));
    Vec3 centroid = (v(0) + v(1) + v(2)) / 3.0f;
    EXPECT_GT(glm::dot(n, centroid), 0.0f);
    up += n.y > 0.5f;
  }
  EXPECT_EQ(up, 2);  // only the top face is walkable
}

TEST(NavMesh, BadInputIsRefusedWithAReason) {
  engine::Log::Capture log;
  NavMesh mesh;
  NavGeometry g;
  EXPECT_FALSE(mesh.build(g, {}));
  EXPECT_TRUE(log.contains("no geometry"));
  g.add_box(Mat4(1.0f), {0, 0, 0}, {10, 1, 10});
  g.triangles[4] = 99;
  EXPECT_FALSE(mesh.build(g, {}));
  EXPECT_TRUE(log.contains("triangle index 99"));
  g.triangles[4] = 0;
  NavBuildSettings bad;
  bad.cell_size = 0;
  EXPECT_FALSE(mesh.build(g, bad));
  EXPECT_TRUE(log.contains("settings refused"));
  EXPECT_FALSE(mesh.valid());
  EXPECT_TRUE(mesh.build(g, {}));
}

}  // namespace
