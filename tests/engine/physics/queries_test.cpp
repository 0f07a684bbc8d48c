/*
 * Places colliders at known spots and compares rays, sphere casts and overlap queries with
 * distances worked out by hand. Most tests query without stepping the world, so the physics
 * service has to pick up new and changed colliders by itself when it is asked. The cases cover
 * which collider wins, how layers, triggers and length limits filter hits, and what happens when a
 * query starts inside a shape or gets invalid numbers. Box sizes are full widths, so a box of size
 * 2 at z = 5 has its near face at z = 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log.h"

#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/scene_kit.h"

using engine::Vec3;
using engine::World;
using namespace engine::physics;

namespace {

class Queries : public ::testing::Test {
 protected:
  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

TEST_F(Queries, RaycastReportsNearestHitOrNothing) {
  test::box(world, "Near", {0, 0, 5}, {2, 2, 2});
  test::box(world, "Far", {0, 0, 10}, {2, 2, 2});
  struct Case {
    Vec3 origin, direction;
    float max_distance;
    const char* expect;  // object name, or null for a miss
    float distance;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, kInfinity, "Near", 4.0f},
      {{0, 0, 0}, {0, 0, 7}, kInfinity, "Near", 4.0f},  // direction length does not matter
      {{0, 0, 0}, {0, 0, -1}, kInfinity, nullptr, 0},
      {{0, 0, 0}, {0, 0, 1}, 3.9f, nullptr, 0},          // stops short of the face
      {{0, 5, 0}, {0, 0, 1}, kInfinity, nullptr, 0},     // passes above both
      {{0, 0, 15}, {0, 0, -1}, kInfinity, "Far", 4.0f},
      {{0, 0, 0}, {0, 0, 0}, kInfinity, nullptr, 0},     // no direction
      {{NAN, 0, 0}, {0, 0, 1}, kInfinity, nullptr, 0},   // garbage in, no hit out
      {{0, 0, 0}, {0, NAN, 1}, kInfinity, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = physics.raycast(c.origin, c.direction, &hit, c.max_distance);
    SCOPED_TRACE(c.expect ? c.expect : "miss");
    ASSERT_EQ(got, c.expect != nullptr);
    // Ends the miss cases here, which also keeps the zero and NaN directions away from the
    // normalize calls below.
    if (!got) continue;
    EXPECT_EQ(hit.object->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The point must lie on the ray at the reported distance, measured along the unit direction
    // even when the one passed in was longer.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
    // The rays that hit meet a face head on, so the normal points straight back along the ray.
    EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(c.direction)), -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, hit.object->get<BoxCollider>());
  }
}

TEST_F(Queries, RayStartingInsideAColliderPassesOutOfIt) {
  // A soldier's eye sits inside its own capsule; the sight ray must see past it.
  test::box(world, "Backstop", {0, 0, 10}, {20, 20, 1});
  test::box(world, "Box", {-4, 0, 0}, {2, 2, 2});
  test::sphere(world, "Sphere", {0, 0, 0}, 1.0f);
  auto& capsule = world.create_object("Capsule");
  capsule.transform().set_position({4, 0, 0});
  // Left at its default size, which the cases below rely on: 2 tall with radius 0.5, so its top is
  // at y = 1 and its side at z = -0.5.
  capsule.add<CapsuleCollider>();
  // The x value picks the shape, and each origin lies inside it but off its centre. For the
  // capsule, y = 0.8 is within the upper cap, whose centre is at 0.5.
  for (Vec3 origin : {Vec3(-4, 0.5f, 0), Vec3(0, 0.5f, 0), Vec3(4, 0.8f, 0)}) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(origin, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.object->name(), "Backstop") << origin.x;
    std::vector<RaycastHit> all;
    // The shape around the origin must not appear in the full list either, not even with the point
    // where the ray leaves it.
    EXPECT_EQ(physics.raycast_all(origin, {0, 0, 1}, all), 1) << origin.x;
  }
  // From outside each is hit on its near side: box face, sphere, capsule cap and side.
  struct Case {
    Vec3 origin, direction;
    const char* name;
    float distance;
    Vec3 normal;
  } cases[] = {
      {{-4, 0, -5}, {0, 0, 1}, "Box", 4.0f, {0, 0, -1}},
      {{0, 0, -5}, {0, 0, 1}, "Sphere", 4.0f, {0, 0, -1}},
      {{4, 5, 0}, {0, -1, 0}, "Capsule", 4.0f, {0, 1, 0}},   // top of the upper cap
      {{4, 0.2f, -5}, {0, 0, 1}, "Capsule", 4.5f, {0, 0, -1}},  // the straight side
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(c.origin, c.direction, &hit)) << c.name;
    EXPECT_EQ(hit.object->name(), c.name);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    // Both vectors have unit length, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.name;
  }
}

TEST_F(Queries, LayerMasksSelectWhatIsHit) {
  test::box(world, "IgnoreRaycast", {0, 0, 3}, {1, 1, 1}, kIgnoreRaycastLayer);
  test::box(world, "Wall", {0, 0, 6}, {1, 1, 1}, 10);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.object->name(), "Wall");  // the default mask skips layer 2
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfinity, kAllLayers));
  EXPECT_EQ(hit.object->name(), "IgnoreRaycast");
  // The two objects are on layers 2 and 10, and the mask holds neither.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfinity, layer_bit(0) | layer_bit(11)));
  // The sight mask of a soldier: layers 0, 10, 11, 13 and 20.
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfinity, 1059841u));
  // Layer 10 is in that mask and layer 2 is not, so the nearer box is passed over.
  EXPECT_EQ(hit.object->name(), "Wall");
}

TEST_F(Queries, RaycastAllReturnsEveryColliderOnceNearestFirst) {
  // Created far to near so that the order cannot come from creation.
  test::box(world, "C", {0, 0, 9}, {1, 1, 1});
  test::box(world, "B", {0, 0, 6}, {1, 1, 1}, kIgnoreRaycastLayer);
  test::box(world, "A", {0, 0, 3}, {1, 1, 1});
  auto mesh = std::make_shared<TriangleMesh>();
  // Placed at z = 4.5, the triangles cross the ray at 4.5 and 5.0; the collider may be listed
  // once, with the nearer distance.
  mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {0, 1, 0.5f}};
  mesh->indices = {0, 1, 2, 3, 4, 5};  // two parallel triangles: one collider, two crossings
  auto& m = world.create_object("Mesh");
  m.transform().set_position({0, 0, 4.5f});
  m.add<MeshCollider>().set_mesh(mesh);

  std::vector<RaycastHit> hits;
  // B is on the layer the default mask leaves out, so three of the four colliders remain.
  ASSERT_EQ(physics.raycast_all({0, 0, 0}, {0, 0, 1}, hits, 20.0f), 3);
  EXPECT_EQ(hits[0].object->name(), "A");
  EXPECT_EQ(hits[1].object->name(), "Mesh");
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
  EXPECT_EQ(hits[2].object->name(), "C");
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);

  EXPECT_EQ(physics.raycast_all({0, 0, 0}, {0, 0, 1}, hits, 20.0f, kAllLayers), 4);
  // Now that every layer is asked for, B at 5.5 falls between the mesh at 4.5 and C at 8.5.
  EXPECT_EQ(hits[2].object->name(), "B");
  // A is met at 2.5, and the mesh at 4.5 is already out of reach.
  EXPECT_EQ(physics.raycast_all({0, 0, 0}, {0, 0, 1}, hits, 4.0f), 1);  // length limits the ray
  EXPECT_EQ(physics.raycast_all({0, 0, 0}, {0, 1, 0}, hits), 0);
}

TEST_F(Queries, QueriesSeeTransformsAndStateChangedThisFrame) {
  auto& b = test::box(world, "Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // This first query makes the service take in the box where it stands, so the later ones have to
  // notice that something changed.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));

  b.transform().set_position({0, 0, 8});  // moved, no frame in between
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  b.transform().set_local_scale({4, 4, 4});  // scale is part of the shape
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  // Scaled by 4, the box reaches 2 units from its centre at z = 8.
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

  // The four ways to drop out of a query follow in turn: layer, collider switch, object switch and
  // destruction. The first three are undone before the next, so each is tested alone.
  b.game_object().set_layer(kIgnoreRaycastLayer);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  b.game_object().set_layer(0);

  b.set_enabled(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  b.set_enabled(true);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));

  b.game_object().set_active(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  b.game_object().set_active(true);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));

  world.destroy(b.game_object());
  // The step completes the destruction; after it the collider must be gone from the count as well.
  world.step();
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(physics.active_collider_count(), 0u);
}

TEST_F(Queries, ChildCollidersFollowTheirParentAndRotation) {
  auto& parent = world.create_object("Parent");
  auto& child = world.create_object("Child", &parent);
  child.transform().set_local_position({0, 0, 2});
  auto& c = child.add<BoxCollider>();
  c.set_size({1, 1, 6});  // long along its local z
  c.set_center({0, 0, 1});
  // The parent moves after the child's collider is set up, and nothing on the child is touched
  // again, so the new place can come only through the parent.
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});  // local z now points along world x
  // Child at (12, 0, 0), box center at (13, 0, 0), spanning x 10..16.
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // The box covers z from -0.5 to 0.5, so a ray at z = 1 passes beside it. An unrotated box would
  // be 6 long in this direction.
  EXPECT_FALSE(physics.raycast({0, 0, 1}, {1, 0, 0}, &hit));  // only 1 wide across
}

TEST_F(Queries, TriggersAreSkippedUnlessAskedFor) {
  auto& t = test::box(world, "Zone", {0, 0, 3}, {1, 1, 1});
  t.set_trigger(true);
  RaycastHit hit;
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit));
  // The trigger option is the last argument, so the length and the mask have to be written out to
  // reach it.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfinity, kDefaultRaycastLayers, QueryTriggers::Collide));
  EXPECT_EQ(hit.object->name(), "Zone");
}

TEST_F(Queries, SphereCastIsShortenedByAWall) {
  test::box(world, "Wall", {0, 0, 5}, {10, 10, 0.5f});
  RaycastHit hit;
  // The wall's face is at z = 4.75; a sphere of radius 0.3 touches it after 4.45.
  ASSERT_TRUE(physics.sphere_cast({0, 0, 0}, 0.3f, {0, 0, 1}, &hit, 10.0f));
  EXPECT_EQ(hit.object->name(), "Wall");
  // The distance is how far the sphere's centre travels, while the hit point lies on the wall's
  // surface, 0.3 further on.
  EXPECT_NEAR(hit.distance, 4.45f, 0.02f);
  EXPECT_NEAR(hit.point.z, 4.75f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // A ray along the same line grazes the edge of a thin pillar that the sphere touches.
  test::box(world, "Pillar", {0.5f, 0, 2}, {0.4f, 4, 0.4f});
  // The pillar begins at x = 0.3, so a radius of 0.35 overlaps it by 0.05 while the centre line
  // passes it by.
  EXPECT_TRUE(physics.sphere_cast({0, 0, 0}, 0.35f, {0, 0, 1}, &hit, 10.0f));
  EXPECT_EQ(hit.object->name(), "Pillar");
  // The limit of 3 keeps the wall at 4.75 out of reach, so this miss is about the pillar alone.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, &hit, 3.0f));
  // Too short to reach anything.
  EXPECT_FALSE(physics.sphere_cast({0, 0, 0}, 0.1f, {0, 0, 1}, &hit, 1.0f));
}

TEST_F(Queries, SphereCastIgnoresWhatItStartsInside) {
  test::box(world, "Around", {0, 0, 0}, {2, 2, 2});
  test::box(world, "Ahead", {0, 0, 6}, {2, 2, 2});
  RaycastHit hit;
  // The sphere starts wholly within the first box. The second has its face at z = 5, touched after
  // 4.8 and so within the limit.
  ASSERT_TRUE(physics.sphere_cast({0, 0, 0}, 0.2f, {0, 0, 1}, &hit, 10.0f));
  EXPECT_EQ(hit.object->name(), "Ahead");
}

TEST_F(Queries, OverlapSphereFindsTouchingColliders) {
  test::box(world, "Touching", {1.2f, 0, 0}, {1, 1, 1});
  test::sphere(world, "Ball", {0, 0, -1.5f}, 0.6f);
  test::box(world, "Away", {5, 0, 0}, {1, 1, 1});
  std::vector<Collider*> out;
  // The first box begins at x = 0.7, inside the radius. The ball's centre is 1.5 away, less than
  // the two radii together, 1.0 + 0.6. The last box begins at 4.5.
  ASSERT_EQ(physics.overlap_sphere({0, 0, 0}, 1.0f, out), 2);
  std::vector<std::string> names;
  for (Collider* c : out) names.push_back(c->game_object().name());
  // The order of overlap results is not what is tested here, so the names are sorted before
  // comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Touching"}));
  EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 1.0f, out, layer_bit(3)), 0);
}

TEST_F(Queries, InvalidMeshIsRefusedWithALogLine) {
  engine::Log::Capture log;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  // With two vertices the valid indices are 0 and 1, so 7 points outside the list.
  mesh->indices = {0, 1, 7};
  auto& o = world.create_object("Broken");
  auto& c = o.add<MeshCollider>();
  c.set_mesh(mesh);
  // The mesh is refused as a whole and the collider is left without one, so the ray below finds
  // nothing.
  EXPECT_EQ(c.mesh(), nullptr);
  // The log line names the object by its path, which lets someone find the collider that has the
  // bad mesh.
  EXPECT_TRUE(log.contains("/Broken"));
  EXPECT_TRUE(log.contains("index out of range"));
  RaycastHit hit;
  EXPECT_FALSE(physics.raycast({0.5f, 1, 0}, {0, -1, 0}, &hit));
}

}  // namespace
