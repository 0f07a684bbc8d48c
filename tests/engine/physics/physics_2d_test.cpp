/*
 * Checks distances and overlap queries between axis-aligned 2D boxes placed by hand. Each test
 * makes its own world, puts panels in it and asks Physics2D directly, mostly without stepping, so
 * changes to a transform, a size or the enabled state must show in the very next query.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/world.h"

using engine::Vec2;
using engine::World;
using namespace engine::physics;

namespace {

// The position is the centre, so a panel of size 2 at the origin spans -1 to 1 on both axes.
BoxCollider2D& panel(World& w, const char* name, Vec2 pos, Vec2 size) {
  auto& o = w.create_object(name);
  o.transform().set_position({pos.x, pos.y, 0});
  auto& c = o.add<BoxCollider2D>();
  c.set_size(size);
  return c;
}

TEST(Physics2D, DistanceIsTheGapOrMinusTheOverlap) {
  World world;
  auto& physics = world.service<Physics2D>();
  auto& mid = panel(world, "Mid", {0, 0}, {2, 2});
  auto& other = panel(world, "Other", {0, 0}, {2, 2});
  struct Case {
    Vec2 pos;
    float distance;
    bool overlapped;
  } cases[] = {
      {{5, 0}, 3.0f, false},    // side by side
      {{5, 6}, 5.0f, false},    // diagonal: corner to corner 3-4-5
      {{2, 0}, 0.0f, false},    // touching edges
      {{1.5f, 0}, -0.5f, true}, // overlapping by half a unit
      {{0, -0.5f}, -1.5f, true},
  };
  // The gap on an axis is the centre distance less both half sizes: 5 - 1 - 1 = 3. Two gaps
  // combine as a diagonal, 3 and 4 giving 5. For overlaps the shallower axis counts: at (0, -0.5)
  // it is 1.5 deep in y and 2 in x, so -1.5.
  for (const Case& c : cases) {
    other.transform().set_position({c.pos.x, c.pos.y, 0});
    ColliderDistance2D d = physics.distance(mid, other);
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y);
    ASSERT_TRUE(d.valid);
    EXPECT_NEAR(d.distance, c.distance, 1e-4f);
    EXPECT_EQ(d.overlapped, c.overlapped);
  }
  other.transform().set_local_scale({3, 1, 1});  // 6 wide now, centered at (0, -0.5)
  other.transform().set_position({10, 0, 0});
  // 10 less the half widths 1 and 3.
  EXPECT_NEAR(physics.distance(mid, other).distance, 6.0f, 1e-4f);

  other.set_enabled(false);
  // With a collider disabled there is no distance to give, so callers must look at valid first.
  EXPECT_FALSE(physics.distance(mid, other).valid);
}

TEST(Physics2D, OverlapQueriesSeeOnlyEnabledColliders) {
  World world;
  auto& physics = world.service<Physics2D>();
  auto& a = panel(world, "A", {0, 0}, {2, 2});
  auto& b = panel(world, "B", {1.5f, 0}, {2, 2});
  panel(world, "C", {10, 0}, {2, 2});
  std::vector<BoxCollider2D*> out;
  // The collider asked about is not counted among its own overlaps.
  EXPECT_EQ(physics.overlapping(a, out), 1);
  EXPECT_EQ(out[0], &b);
  // B spans x from 0.5 to 2.5 and A reaches to 1, so the point at 0.8 lies in both.
  EXPECT_EQ(physics.overlap_point({0.8f, 0.5f}, out), 2);
  EXPECT_EQ(physics.overlap_box({9, -1, 0.5f, 0.5f}, out), 1);
  b.game_object().set_active(false);
  EXPECT_EQ(physics.overlapping(a, out), 0);
  EXPECT_FALSE(physics.is_touching(a, b));
  b.game_object().set_active(true);
  EXPECT_TRUE(physics.is_touching(a, b));
  world.destroy(b.game_object());
  // The destroyed collider is gone from the count after a step, leaving A and C.
  world.step();
  EXPECT_EQ(physics.collider_count(), 2u);
}

}  // namespace
