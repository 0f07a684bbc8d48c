/*
 * Pins down the rules of Random and the math helpers: range ends, repeatable sequences, clamping,
 * angle wrapping and rotation conventions. The random tests draw many values from fixed seeds, so
 * a failure can be repeated. Many of the math checks allow a small tolerance for rounding.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math.h"
#include "engine/random.h"

using namespace engine;

TEST(Random, IntegerRangesExcludeTheUpperBoundAndSwapReversedBounds) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    // Reversed bounds are swapped before the upper one is excluded: range(10, 5) gives 5 to 9,
    // never 10.
    int s = r.range(10, 5);
    ASSERT_GE(s, 5);
    ASSERT_LT(s, 10);
  }
  // All of 0, 1, 2 and 3 must turn up in the 2000 draws, which catches a range that is too narrow.
  // An empty range, as in range(3, 3), returns its bound.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(-5, -4), -5);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random r(11);
  for (int i = 0; i < 2000; ++i) {
    // Float arguments select the overload that includes both ends. The loop allows either end but
    // does not require it to be drawn.
    float v = r.range(2.0f, -1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 2.0f);
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // Two seeds may agree on a single draw, so one difference anywhere in the 100 is enough.
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Math, ScalarHelpersFollowGameEngineRules) {
  struct Case {
    float got, want;
  };
  // repeat(-1, 3) wraps up to 2, where fmod would give -1. From 350 to 10 the short way is +20, so
  // lerp_angle at one half gives 350 + 10 = 360 and does not wrap it to 0. ping_pong(3, 2) climbs
  // to 2 and comes back to 1. inverse_lerp with equal ends returns 0 instead of dividing by zero.
  const Case cases[] = {
      {math::repeat(-1.0f, 3.0f), 2.0f},        {math::repeat(7.0f, 3.0f), 1.0f},
      {math::delta_angle(350.0f, 10.0f), 20.0f}, {math::delta_angle(10.0f, 350.0f), -20.0f},
      {math::delta_angle(0.0f, 180.0f), 180.0f}, {math::lerp(0.0f, 10.0f, 2.0f), 10.0f},
      {math::lerp(0.0f, 10.0f, -1.0f), 0.0f},    {math::lerp_unclamped(0.0f, 10.0f, 2.0f), 20.0f},
      {math::move_towards(0.0f, 1.0f, 5.0f), 1.0f}, {math::move_towards(0.0f, -1.0f, 0.25f), -0.25f},
      {math::inverse_lerp(2.0f, 2.0f, 5.0f), 0.0f}, {math::ping_pong(3.0f, 2.0f), 1.0f},
      {math::lerp_angle(350.0f, 10.0f, 0.5f), 360.0f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(cases[i].got, cases[i].want, 1e-4) << "case " << i;
}

TEST(Math, SmoothDampNeverOvershootsAndToleratesZeroFrameTime) {
  float v = 0.0f, x = 0.0f;
  // A paused frame has a delta of 0; the value must stay where it is and not become NaN.
  EXPECT_EQ(math::smooth_damp(x, 10.0f, v, 0.3f, 0.0f), 0.0f);
  for (int i = 0; i < 200; ++i) {
    // v carries the velocity from one call to the next, so each moving value needs its own
    // variable.
    x = math::smooth_damp(x, 10.0f, v, 0.3f, 0.05f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3);
  // A huge step lands on the target rather than past it.
  float v2 = 0.0f;
  EXPECT_LE(math::smooth_damp(0.0f, 1.0f, v2, 0.01f, 10.0f), 1.0f);
}

TEST(Math, EulerAnglesAreLeftHandedRollPitchYawAndRoundTrip) {
  // Yaw 90 turns forward to right; pitch 90 turns forward down.
  Vec3 f = math::euler(0, 90, 0) * math::kForward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  Vec3 d = math::euler(90, 0, 0) * math::kForward;
  EXPECT_NEAR(d.y, -1, 1e-5);
  const Vec3 samples[] = {{10, 20, 30}, {350, 5, 0}, {30, 200, 100}, {0, 0, 45}};
  for (const Vec3& e : samples) {
    Vec3 back = math::euler_angles(math::euler(e));
    // Compares the rotations and not the angles, because different Euler triples can describe the
    // same rotation.
    Quat a = math::euler(e), b = math::euler(back);
    EXPECT_LT(math::angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Math, LookRotationOfZeroIsIdentityAndInterpolationsClamp) {
  Quat q = math::look_rotation(Vec3(0.0f));
  EXPECT_EQ(q, math::kIdentity);
  Quat look = math::look_rotation({1, 0, 1});
  Vec3 f = look * math::kForward;
  // The input (1, 0, 1) is not of unit length, yet forward must land on its normalised direction,
  // with x and z both the square root of one half.
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-5);
  Quat target = math::euler(0, 90, 0);
  // A factor of 1.5 stops at the target and -1 stays at the start, so neither extrapolates.
  EXPECT_LT(math::angle(math::slerp(math::kIdentity, target, 1.5f), target), 1e-2f);
  EXPECT_LT(math::angle(math::slerp(math::kIdentity, target, -1.0f), math::kIdentity), 1e-2f);
  Vec3 m = math::move_towards(Vec3(0.0f), Vec3(1, 0, 0), 5.0f);
  EXPECT_EQ(m, Vec3(1, 0, 0));
  EXPECT_EQ(math::normalized(Vec3(0.0f)), Vec3(0.0f));
}
