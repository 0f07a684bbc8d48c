/*
 * Exercises navigation meshes at three levels: through a World, whose NavWorld collects static
 * colliders and answers position and path queries; through NavGeometry and NavMesh used directly;
 * and through the NavTileCache, which can supply tiles from memory or disk instead of a new build.
 * The World tests borrow their floor and wall from nav_scene.h, while the direct tests make boxes
 * of triangles. The cache is one shared instance, so the tests about it go through a fixture that
 * resets it before and after. Where a test checks a message, its Log::Capture has to exist before
 * the call that logs it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/log.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_tile_cache.h"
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
    // The RigidBody is what takes this collider out of the static set.
    crate.add<engine::physics::RigidBody>();
  });
  ASSERT_TRUE(world.load_scene("arena"));
  ASSERT_TRUE(nav.has_mesh());
  EXPECT_TRUE(log.contains("navigation mesh built in "));
  EXPECT_TRUE(log.contains("'arena'"));
  // Two boxes of 6 faces with 2 triangles each make 24; the crate would raise it to 36.
  EXPECT_EQ(nav.mesh().stats().input_triangles, 24);  // floor and wall, not the crate

  NavHit hit;
  // The crate's underside is at y = 5 - 2 = 3, so the floor lies 3 m below the query point, within
  // the 4 m range.
  ASSERT_TRUE(nav.sample_position({10, 3, 10}, 4.0f, hit));  // under the crate is open floor
  EXPECT_NEAR(hit.position.y, 0.0f, 0.11f);
  // The floor ends at z = 15, which leaves 25 m to a search range of 2 m.
  EXPECT_FALSE(nav.sample_position({0, 0, 40}, 2.0f, hit));  // far outside the floor
  // From the middle of the wall the side faces are 0.5 m away and the floor level 1 m, so a range
  // of 0.3 m reaches no ground.
  EXPECT_FALSE(nav.sample_position({0, 1, 0}, 0.3f, hit));   // inside the wall
}

TEST(NavMesh, PathGoesAroundTheWall) {
  World world;
  test::walled_floor(world);
  NavWorld& nav = world.service<NavWorld>();
  NavPath path;
  // No scene was loaded and no build was asked for, so the mesh has to come into being by the time
  // of this query.
  ASSERT_TRUE(nav.calculate_path({0, 0, -8}, {0, 0, 8}, path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  // Start, goal and at least one turning point at an end of the wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::length(path.corners.front() - Vec3(0, 0, -8)), 0.0f, 0.3f);
  EXPECT_NEAR(glm::length(path.corners.back() - Vec3(0, 0, 8)), 0.0f, 0.3f);
  // Around an end of the wall: at least from (0,-8) to (6.5, 0) and back to (0, 8).
  EXPECT_GT(path.length(), 2.0f * std::sqrt(6.5f * 6.5f + 8.0f * 8.0f) - 0.5f);
  // The bound above is 2 * 10.31 - 0.5, about 20.1 m, which a straight crossing of 16 m fails.
  // This loop then checks that no turning point lies inside the wall's footprint.
  for (const Vec3& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 6.0f && std::abs(c.z) < 0.5f);

  NavPath straight;
  // x = -10 is 4 m beyond the wall's end at x = -6, so the line is free and needs no corner
  // between start and goal.
  ASSERT_TRUE(nav.calculate_path({-10, 0, -8}, {-10, 0, 8}, straight));
  EXPECT_EQ(straight.corners.size(), 2u);
  EXPECT_NEAR(straight.length(), 16.0f, 0.3f);
}

TEST(NavMesh, UnreachableTargetGivesAPartialPath) {
  World world;
  test::walled_floor(world);
  // The island covers x from 37 to 43 and the main floor stops at x = 15, so no walkable ground
  // links them.
  test::solid_box(world, "Island", {40, -0.5f, 0}, {6, 1, 6});  // separate floor, 7 m gap
  NavWorld& nav = world.service<NavWorld>();
  NavPath path;
  // A partial path still returns true, so a caller that needs to arrive has to look at the status
  // as well.
  ASSERT_TRUE(nav.calculate_path({0, 0, -8}, {40, 0, 0}, path));
  EXPECT_EQ(path.status, PathStatus::Partial);
  EXPECT_LT(path.corners.back().x, 15.1f);  // ends at the near edge of the main floor
  // The path object still holds the partial result here; a failed query must overwrite the status
  // and drop the old corners.
  EXPECT_FALSE(nav.calculate_path({0, 0, -8}, {100, 0, 0}, path));  // nowhere near the mesh
  EXPECT_EQ(path.status, PathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMesh, GeometryBoxFacesPointOutwardEvenWhenMirrored) {
  NavGeometry g;
  // A scale of -1 on one axis reverses the winding of each triangle, which would turn the normals
  // inward unless add_box makes up for it.
  Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
  g.add_box(mirrored, {0, 0, 0}, {2, 2, 2});
  ASSERT_EQ(g.triangle_count(), 12u);
  int up = 0;
  for (size_t t = 0; t < g.triangle_count(); ++t) {
    // Reads corner k of triangle t from the flat arrays: three indices per triangle, three floats
    // per vertex.
    auto v = [&](int k) {
      int i = g.triangles[t * 3 + k];
      return Vec3(g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]);
    };
    Vec3 n = glm::cross(v(1) - v(0), v(2) - v(0));
    Vec3 centroid = (v(0) + v(1) + v(2)) / 3.0f;
    // The box is centred on the origin, so the centroid of a face also points outward, and a
    // positive dot product means the normal agrees with it.
    EXPECT_GT(glm::dot(n, centroid), 0.0f);
    // The normal is not of unit length: for a 2 x 2 face its size is 4, so n.y is 4 on top, 0 on
    // the sides and -4 below. The top face has two triangles.
    up += n.y > 0.5f;
  }
  EXPECT_EQ(up, 2);  // only the top face is walkable
}

TEST(NavMesh, BadInputIsRefusedWithAReason) {
  engine::Log::Capture log;
  // The same mesh object goes through three refused builds and then a good one, so a refusal must
  // leave it usable.
  NavMesh mesh;
  NavGeometry g;
  EXPECT_FALSE(mesh.build(g, {}));
  EXPECT_TRUE(log.contains("no geometry"));
  g.add_box(Mat4(1.0f), {0, 0, 0}, {10, 1, 10});
  // Twelve triangles have at most 36 corners, so index 99 is out of range.
  g.triangles[4] = 99;
  EXPECT_FALSE(mesh.build(g, {}));
  EXPECT_TRUE(log.contains("triangle index 99"));
  // Puts the index back in range; otherwise the next build could be refused for the geometry and
  // not for the settings.
  g.triangles[4] = 0;
  NavBuildSettings bad;
  bad.cell_size = 0;
  EXPECT_FALSE(mesh.build(g, bad));
  EXPECT_TRUE(log.contains("settings refused"));
  EXPECT_FALSE(mesh.valid());
  EXPECT_TRUE(mesh.build(g, {}));
}

// A floor with a wall, as triangles, and a path across it.
NavGeometry walled_geometry(float wall_x) {
  NavGeometry g;
  g.add_box(Mat4(1.0f), {0, -0.5f, 0}, {30, 1, 30});
  // The wall spans wall_x - 6 to wall_x + 6, so wall_x = 2 gives x from -4 to 8 and still blocks
  // the line x = 0.
  g.add_box(Mat4(1.0f), {wall_x, 1, 0}, {12, 2, 1});
  return g;
}

// Tells a usable mesh from one that lost the wall: straight across is 10 m, while the way round a
// wall centred at x = 0 is at least 2 * sqrt(36 + 25), about 15.6 m.
bool path_goes_round(NavMesh& mesh) {
  NavPath path;
  return mesh.calculate_path({0, 0, -5}, {0, 0, 5}, path) && path.status == PathStatus::Complete &&
         path.length() > 11.0f;
}

class TileCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in a process of its own, side by side with the others.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("navcache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    // A run that ended before TearDown may have left a folder of the same name, whose tiles would
    // turn an expected build into a disk hit.
    std::filesystem::remove_all(folder);
    NavTileCache::instance().clear_memory();
    NavTileCache::instance().set_folder(folder.string());
  }
  void TearDown() override {
    NavTileCache::instance().set_folder("");
    NavTileCache::instance().clear_memory();
    std::filesystem::remove_all(folder);
  }
  // Returns an empty path when there are no files or several, so a check with empty() also proves
  // that exactly one tile was written.
  std::filesystem::path only_file() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    return files.size() == 1 ? files[0] : std::filesystem::path();
  }
  std::filesystem::path folder;
};

TEST_F(TileCache, ATileIsBuiltOnceThenTakenFromMemoryThenFromDisk) {
  const NavGeometry g = walled_geometry(0);
  NavMesh mesh;
  ASSERT_TRUE(mesh.build(g, {}));
  EXPECT_EQ(mesh.stats().source, TileSource::Built);
  const int polygons = mesh.stats().polygons;
  ASSERT_FALSE(only_file().empty());

  NavMesh again;
  ASSERT_TRUE(again.build(g, {}));
  EXPECT_EQ(again.stats().source, TileSource::Memory);

  // Leaves the file in place, so the next build has to go to disk.
  NavTileCache::instance().clear_memory();  // as a new run
  NavMesh next_run;
  ASSERT_TRUE(next_run.build(g, {}));
  EXPECT_EQ(next_run.stats().source, TileSource::Disk);
  // An equal polygon count and a working path show that the tile read back holds the same mesh.
  EXPECT_EQ(next_run.stats().polygons, polygons);
  EXPECT_TRUE(path_goes_round(next_run));

  // Other geometry or other settings are other tiles.
  NavMesh moved;
  // The tiles of g are in memory and on disk by now, so Built proves that a changed wall position
  // is not mistaken for them.
  ASSERT_TRUE(moved.build(walled_geometry(2), {}));
  EXPECT_EQ(moved.stats().source, TileSource::Built);
  NavBuildSettings finer;
  // The geometry is the same as before, so the settings must count in the lookup too.
  finer.cell_size = 0.25f;
  NavMesh fine;
  ASSERT_TRUE(fine.build(g, finer));
  EXPECT_EQ(fine.stats().source, TileSource::Built);
}

TEST_F(TileCache, ADamagedOrTruncatedFileIsRebuiltAndReplaced) {
  const NavGeometry g = walled_geometry(0);
  {
    NavMesh first;
    ASSERT_TRUE(first.build(g, {}));
  }
  const std::filesystem::path file = only_file();
  ASSERT_FALSE(file.empty());
  // Size of the intact file, used to place the damage and to recognise the rewritten file.
  const auto size = std::filesystem::file_size(file);
  // The second round needs the first to have replaced the file, since it cuts a whole one in half.
  for (int damage = 0; damage < 2; ++damage) {
    SCOPED_TRACE(damage == 0 ? "a changed byte" : "cut short");
    if (damage == 0) {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      // One byte changes and the length does not, so the damage can be noticed only from the
      // contents. The stream closes at the end of this block, before the build reads the file.
      f.seekp(static_cast<std::streamoff>(size - 10));
      f.put('\x5a');
    } else {
      std::filesystem::resize_file(file, size / 2);
    }
    // With the tile still in memory the damaged file would not be read at all.
    NavTileCache::instance().clear_memory();
    engine::Log::Capture log;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(g, {}));
    EXPECT_EQ(mesh.stats().source, TileSource::Built);
    EXPECT_TRUE(log.contains("building again"));
    EXPECT_TRUE(path_goes_round(mesh));
    EXPECT_EQ(std::filesystem::file_size(file), size);  // written afresh
  }
}

}  // namespace
