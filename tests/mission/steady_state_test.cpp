// The mission's per-frame work allocates nothing once running: play with idle enemies,
// the death replay's frames and the explosion's camera shake.
#include <gtest/gtest.h>

#include "tests/mission/mission_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::GameObject;

class MissionSteadyState : public mission_test::MissionFixture {};

TEST_F(MissionSteadyState, ReplayAndShakeFramesAllocateNothing) {
  build_and_start();
  rig.avatar->lives = 3;
  step(120);  // warm up: buffers grow to their working size

  EXPECT_EQ(test::count_allocations(60, [&](int) { world.step(); }), 0);

  brain(living().front()).AmAttacking = true;
  kill_player();
  ASSERT_TRUE(manager->AllowMoveDeathCam);
  step();  // the first frame of the third-person view may size its buffers
  // The frames that place the replay camera (the last one starts the respawn sequence).
  EXPECT_EQ(test::count_allocations(17, [&](int) { world.step(); }), 0);
  EXPECT_TRUE(manager->AllowMoveDeathCam);
  step(2);
  ASSERT_FALSE(manager->AllowMoveDeathCam);
  run(2.5f);
  ASSERT_FALSE(rig.avatar->dead);

  shake->Shake();
  step();
  EXPECT_EQ(test::count_allocations(20, [&](int) { world.step(); }), 0);
  EXPECT_TRUE(shake->enabled());
}

}  // namespace
