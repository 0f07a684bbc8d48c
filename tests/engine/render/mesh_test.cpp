/*
 * Checks the geometry of the built-in shapes and the rules that meshes and the components drawing
 * them keep. A table of shapes drives the first test, which compares counts and bounds and then
 * walks the triangles for winding. The later tests cover Mesh's refusal of bad indices, its
 * version and id, and how an object's transform or a sprite's settings turn into world bounds,
 * points and sizes. No window is opened.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"

using engine::Vec3;
using namespace engine::render;

namespace {

// The shape is held as a function, so it is built inside the test and a failure is reported under
// its name. The bounds are in the mesh's own space.
struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  size_t vertices, indices;
  Vec3 min, max;
};

// Corners are not shared between flat faces, hence 6 * 4 = 24 vertices for a box. A bevel of 5 on
// a box 0.2 thick must be limited: the bounds stay and the full 96 vertices remain. A top 0.6 deep
// moved 0.3 forward reaches z = 0.3 + 0.3 = 0.6, past the base's 0.5. A ridge has no top face and
// triangular ends, so 12 triangles become 8. A plane of 10 by 10 cells has 11 * 11 = 121 vertices
// and 100 * 6 = 600 indices.
const PrimitiveCase kPrimitives[] = {
    {"box", [] { return make_box(); }, 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"box 2x4x6", [] { return make_box({2, 4, 6}); }, 24, 36, {-1, -2, -3}, {1, 2, 3}},
    // (rings + 1) rows of (segments + 1); the pole rows make one triangle per segment.
    {"sphere", [] { return make_sphere(0.5f, 24, 16); }, 17 * 25, 6 * 24 * 15, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule", [] { return make_capsule(0.5f, 2.0f, 16, 6); }, 2 * 7 * 17, 12 * 16 * 6, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cylinder", [] { return make_cylinder(0.5f, 2.0f, 20); }, 4 * 20 + 6, 12 * 20, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    // Six faces, twelve chamfers of four corners, eight corner triangles.
    {"bevel box", [] { return make_bevel_box({2, 1, 4}, 0.1f); }, 6 * 4 + 12 * 4 + 8 * 3, 6 * 6 + 12 * 6 + 8 * 3, {-1, -0.5f, -2}, {1, 0.5f, 2}},
    {"bevel box without a bevel", [] { return make_bevel_box({1, 1, 1}, 0.0f); }, 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"bevel box deeper than it is thin", [] { return make_bevel_box({1, 0.2f, 1}, 5.0f); }, 96, 132, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
    {"tapered box", [] { return make_tapered_box({0.5f, 0.5f}); }, 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"tapered box leaning forward", [] { return make_tapered_box({1.0f, 0.6f}, {0.0f, 0.3f}); }, 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.6f}},
    {"tapered box to a ridge", [] { return make_tapered_box({1.0f, 0.0f}); }, 20, 24, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"plane", [] { return make_plane({10, 10}, 10); }, 121, 600, {-5, 0, -5}, {5, 0, 5}},
    {"quad", [] { return make_quad(); }, 4, 6, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

TEST(MeshPrimitives, CountsBoundsNormalsAndWinding) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    MeshPtr m = c.make();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices().size(), c.vertices);
    EXPECT_EQ(m->indices().size(), c.indices);
    const Bounds& b = m->bounds();
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(b.min()[a], c.min[a], 1e-4f);
      EXPECT_NEAR(b.max()[a], c.max[a], 1e-4f);
    }
    for (const MeshVertex& v : m->vertices()) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.uv.x, -1e-6f);
      EXPECT_LE(v.uv.x, 1.0f + 1e-6f);
      EXPECT_GE(v.uv.y, -1e-6f);
      EXPECT_LE(v.uv.y, 1.0f + 1e-6f);
    }
    // Front faces wind so cross(b - a, c - a) points out of the surface: the renderer
    // culls the other side.
    const auto& v = m->vertices();
    const auto& idx = m->indices();
    // Wrong triangles are counted, so a badly wound shape gives one failure with a total instead
    // of one per triangle.
    int wrong = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
      Vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position);
      // The vertex normals serve as the reference for outward, so this proves winding and normals
      // agree; the next test ties the normals to the shape itself.
      Vec3 outward = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
      // Zero counts as wrong, so a triangle without area fails as well, such as a second one at a
      // sphere's pole.
      if (glm::dot(n, outward) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(MeshPrimitives, ClosedShapesHaveNormalsPointingAwayFromTheCentre) {
  for (MeshPtr m : {make_box(), make_sphere(), make_capsule(), make_cylinder(), make_bevel_box({1, 2, 3}, 0.2f),
                    make_tapered_box({0.4f, 0.7f}, {0.05f, 0.1f})}) {
    SCOPED_TRACE(m->name());
    // For a flat face the dot product is the face's distance from the origin, so the test holds
    // only for convex shapes with the origin inside. A strong lean on the tapered box could break
    // that. Vertices at the centre have no outward direction and are skipped.
    for (const MeshVertex& v : m->vertices())
      if (glm::length(v.position) > 1e-4f) {
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
      }
  }
}

TEST(MeshPrimitives, BoxFacesShowTheirTextureUpright) {
  // On each side face, v grows with y: pictures on crates are not upside down.
  MeshPtr box = make_box();
  // Side faces are picked by their nearly level normals. Their vertices are all corners, so v is
  // exactly 0 or 1.
  for (const MeshVertex& v : box->vertices())
    if (std::abs(v.normal.y) < 0.5f) {
      EXPECT_EQ(v.uv.y, v.position.y > 0 ? 1.0f : 0.0f);
    }
}

TEST(Mesh, SetRejectsBrokenIndicesAndKeepsTheOldGeometry) {
  Mesh m("tri");
  std::string error;
  std::vector<MeshVertex> v(3);
  v[1].position = {1, 0, 0};
  v[2].position = {0, 1, 0};
  ASSERT_TRUE(m.set(v, {0, 1, 2}, error));
  // Taken after the good set, so the rejected calls can be shown to leave it alone while
  // recalculating the normals raises it.
  uint32_t version = m.version();
  EXPECT_FALSE(m.set(v, {0, 1, 3}, error));
  EXPECT_NE(error.find("past the 3 vertices"), std::string::npos) << error;
  EXPECT_FALSE(m.set(v, {0, 1}, error));
  EXPECT_NE(error.find("multiple of 3"), std::string::npos) << error;
  EXPECT_EQ(m.indices().size(), 3u);
  EXPECT_EQ(m.version(), version);
  m.recalculate_normals();
  EXPECT_GT(m.version(), version);
  // Counter-clockwise seen from -z, so it faces +z, away from a camera looking down +z.
  for (const MeshVertex& mv : m.vertices()) EXPECT_NEAR(mv.normal.z, 1.0f, 1e-6f);
}

TEST(Mesh, IdsAreUniqueAndNeverReused) {
  MeshPtr a = make_box();
  uint32_t id = a->id();
  // Freed before the second box is made, so the new mesh may land at the same address. The id must
  // differ even then.
  a.reset();
  MeshPtr b = make_box();
  EXPECT_NE(b->id(), id);
}

TEST(MeshRenderer, WorldBoundsFollowPositionRotationAndScale) {
  engine::World world;
  auto& o = world.create_object("box");
  auto& mr = o.add<MeshRenderer>(make_box(), std::make_shared<Material>());
  o.transform().set_position({10, 0, 0});
  o.transform().set_local_scale({2, 1, 1});
  // The transform changes after the renderer was added, so the bounds must follow its current
  // state. Scaling by 2 gives a half-length of 1 along x, and the quarter turn about y carries it
  // to z.
  o.transform().set_euler_angles({0, 90, 0});
  Bounds b = mr.world_bounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);  // the long side now runs along z
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
}

TEST(LineRenderer, LocalPointsMoveWithTheObject) {
  engine::World world;
  auto& o = world.create_object("line");
  auto& line = o.add<LineRenderer>();
  line.set_position_count(2);
  line.set_position(1, {0, 0, 5});
  line.set_position(7, {1, 1, 1});  // out of range: ignored
  o.transform().set_position({1, 2, 3});
  line.use_world_space = false;
  // As a local point, (0, 0, 5) moves by the object's (1, 2, 3) to z = 8 and y = 2. In world space
  // the stored point comes back untouched.
  Vec3 p = line.world_position(1);
  EXPECT_NEAR(p.z, 8.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  line.use_world_space = true;
  EXPECT_EQ(line.world_position(1), Vec3(0, 0, 5));
  EXPECT_EQ(line.position_count(), 2);
}

TEST(SpriteRenderer, SizeComesFromTheRectAndPixelsPerUnit) {
  engine::World world;
  auto& sr = world.create_object("s").add<SpriteRenderer>();
  // Without a sprite the size is zero.
  EXPECT_EQ(sr.size(), engine::Vec2(0.0f));
  auto tex = std::make_shared<engine::Texture>(engine::Image(200, 100));
  sr.sprite = engine::Sprite::whole(tex);
  sr.sprite->pixels_per_unit = 50.0f;
  // 200 x 100 pixels at 50 per unit make 4 x 2 units.
  EXPECT_EQ(sr.size(), engine::Vec2(4.0f, 2.0f));
}

}  // namespace
