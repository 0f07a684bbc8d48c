#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "tests/engine/physics/scene_kit.h"

using engine::Vec3;
using engine::World;
using namespace engine::physics;

namespace {

// A floor with its top at y = 0; the capsule is 2 tall with radius 0.5, origin at its feet.
class Character : public ::testing::Test {
 protected:
  Character() {
    test::box(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& o = world.create_object("Player");
    cc = &o.add<CharacterController>();
    cc->set_center({0, 1, 0});
    o.transform().set_position({0, 0.1f, 0});
  }
  // A mover: walks horizontally and adds gravity each frame.
  void walk(Vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.step();
      float dt = world.time().delta_time;
      fall_speed_ = cc->is_grounded() ? -1.0f : fall_speed_ - 9.81f * dt;
      cc->move(Vec3(velocity.x, 0, velocity.z) * dt + Vec3(0, fall_speed_ * dt, 0));
    }
  }
  Vec3 feet() const { return cc->transform().position(); }

  World world;
  CharacterController* cc = nullptr;
  float fall_speed_ = 0.0f;
};

TEST_F(Character, SettlesOnTheFloorAndReportsGrounded) {
  EXPECT_FALSE(cc->is_grounded());
  walk({0, 0, 0}, 30);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(feet().y, 0.0f, cc->skin_width() + 0.01f);
  EXPECT_TRUE(cc->collision_flags() & kCollidedBelow);
}

TEST_F(Character, WalkingIntoAWallStops) {
  test::box(world, "Wall", {0, 1.5f, 3}, {10, 3, 0.5f});  // near face at z = 2.75
  walk({0, 0, 5}, 120);
  EXPECT_NEAR(feet().z, 2.75f - 0.5f, cc->skin_width() + 0.02f);
  EXPECT_TRUE(cc->collision_flags() & kCollidedSides);
  EXPECT_TRUE(cc->is_grounded());
  EXPECT_NEAR(feet().x, 0.0f, 1e-3f);
}

TEST_F(Character, SlidesAlongAWallHitAtAnAngle) {
  test::box(world, "Wall", {0, 1.5f, 3}, {40, 3, 0.5f});
  walk({3, 0, 3}, 90);
  EXPECT_LT(feet().z, 2.3f);
  EXPECT_GT(feet().x, 3.5f);  // kept the sideways part of the motion
}

TEST_F(Character, ClimbsAStepWithinStepOffsetButNotAHigherOne) {
  test::box(world, "Step", {0, 0.125f, 4}, {4, 0.25f, 4});   // 0.25 high, under the 0.3 offset
  test::box(world, "Ledge", {8, 0.3f, 4}, {4, 0.6f, 4});     // 0.6 high
  walk({0, 0, 4}, 90);
  EXPECT_GT(feet().z, 3.0f);
  EXPECT_NEAR(feet().y, 0.25f, cc->skin_width() + 0.02f);
  EXPECT_TRUE(cc->is_grounded());

  cc->transform().set_position({8, 0.05f, -2});
  walk({0, 0, 4}, 90);
  EXPECT_LT(feet().z, 2.0f - 0.5f + 0.1f);  // stopped at the ledge's face
  EXPECT_LT(feet().y, 0.2f);
}

// A ramp: a box tilted about x, its top surface rising toward +z.
void ramp(World& w, const char* name, float degrees, Vec3 foot) {
  float len = 10.0f;
  float a = degrees * engine::math::kDeg2Rad;
  auto& c = test::box(w, name, {0, 0, 0}, {4, 0.2f, len});
  // Place the box so its top surface starts at `foot` and rises along +z.
  Vec3 along(0, std::sin(a), std::cos(a));
  Vec3 up(0, std::cos(a), -std::sin(a));
  c.transform().set_rotation(engine::math::euler(-degrees, 0, 0));
  c.transform().set_position(foot + along * (len * 0.5f) - up * 0.1f);
}

TEST_F(Character, WalksUpAndDownAWalkableSlopeStayingGrounded) {
  ramp(world, "Ramp", 25.0f, {0, 0, 2});
  walk({0, 0, 4}, 120);  // 8 m along: onto the ramp
  float top_z = feet().z;
  EXPECT_GT(feet().y, 1.0f);
  EXPECT_TRUE(cc->is_grounded());
  int airborne = 0;
  for (int i = 0; i < 60; ++i) {  // back down
    walk({0, 0, -4}, 1);
    airborne += !cc->is_grounded();
  }
  EXPECT_LT(feet().z, top_z - 3.0f);
  EXPECT_EQ(airborne, 0);  // the step offset keeps it on the slope going down
}

TEST_F(Character, ASlopeSteeperThanTheLimitCannotBeClimbed) {
  ramp(world, "Steep", 60.0f, {0, 0, 2});
  walk({0, 0, 4}, 120);
  EXPECT_LT(feet().y, 0.5f);
  EXPECT_LT(feet().z, 2.5f);
}

TEST_F(Character, StartingInsideABoxItIsPushedOut) {
  walk({0, 0, 0}, 5);
  test::box(world, "Crate", {0.8f, 1, 0}, {1, 2, 1});  // appears overlapping the capsule by 0.2
  cc->move({0, 0, 0.01f});
  EXPECT_LT(feet().x, 0.3f - 0.5f + 0.01f);  // its side now clears the crate's face at x = 0.3
  EXPECT_GT(feet().x, -0.5f);
}

TEST_F(Character, CeilingStopsAJump) {
  test::box(world, "Ceiling", {0, 3.0f, 0}, {4, 0.5f, 4});  // underside at y = 2.75
  walk({0, 0, 0}, 10);
  uint32_t flags = cc->move({0, 2.0f, 0});
  EXPECT_TRUE(flags & kCollidedAbove);
  EXPECT_NEAR(feet().y + 2.0f, 2.75f, cc->skin_width() + 0.02f);
}

TEST_F(Character, IgnoredColliderDoesNotBlock) {
  auto& wall = test::box(world, "Glass", {0, 1.5f, 3}, {10, 3, 0.5f});
  world.service<PhysicsWorld>().ignore_collision(*cc, wall);
  walk({0, 0, 5}, 60);
  EXPECT_GT(feet().z, 4.0f);
}

TEST_F(Character, OwnChildCollidersDoNotBlock) {
  auto& gun = world.create_object("Gun", &cc->game_object());
  gun.transform().set_local_position({0, 1.5f, 0.6f});
  gun.add<BoxCollider>().set_size({0.2f, 0.2f, 0.8f});
  walk({0, 0, 5}, 30);
  EXPECT_GT(feet().z, 2.0f);
}

TEST_F(Character, CapsuleIsHitByRays) {
  walk({0, 0, 0}, 5);
  RaycastHit hit;
  auto& physics = world.service<PhysicsWorld>();
  ASSERT_TRUE(physics.raycast({-5, 1, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

}  // namespace
