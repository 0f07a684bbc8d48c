/*
 * Checks the pure functions behind 3D sound, with no world or output involved: loss of gain over
 * distance, its blend with flat sound, the pan direction and the Doppler factor. Positions and
 * velocities are passed in directly, so each expected value follows from the arguments alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/spatial.h"

using namespace engine::audio;
using engine::Vec3;

TEST(Spatial, DistanceAttenuationFollowsTheRolloffCurve) {
  struct Case {
    RolloffMode mode;
    float min, max, distance, expected;
  };
  // Linear is 1 - (distance - min) / (max - min): at 6 units in the range 1 to 11 that is 0.5.
  // Logarithmic is min / distance, so 2 / 8 = 0.25, with the distance held at max: 1 / 10 = 0.1
  // even at 1000 units. Neither goes above 1 inside the minimum.
  const Case cases[] = {
      {RolloffMode::Linear, 1, 11, 0.0f, 1.0f},
      {RolloffMode::Linear, 1, 11, 1.0f, 1.0f},
      {RolloffMode::Linear, 1, 11, 6.0f, 0.5f},
      {RolloffMode::Linear, 1, 11, 11.0f, 0.0f},
      {RolloffMode::Linear, 1, 11, 50.0f, 0.0f},
      {RolloffMode::Linear, 0, 10, 2.5f, 0.75f},
      {RolloffMode::Linear, 5, 5, 6.0f, 0.0f},  // no range left: silent past the minimum
      {RolloffMode::Logarithmic, 1, 500, 0.5f, 1.0f},
      {RolloffMode::Logarithmic, 1, 500, 4.0f, 0.25f},
      {RolloffMode::Logarithmic, 2, 500, 8.0f, 0.25f},
      {RolloffMode::Logarithmic, 1, 10, 1000.0f, 0.1f},  // stops falling at the maximum
  };
  for (const Case& c : cases)
    EXPECT_NEAR(distance_attenuation(c.mode, c.min, c.max, c.distance), c.expected, 1e-6f)
        << "mode " << static_cast<int>(c.mode) << " min " << c.min << " max " << c.max << " d " << c.distance;
}

TEST(Spatial, BlendMixesBetweenFlatAndAttenuated) {
  EXPECT_FLOAT_EQ(blended_attenuation(0.2f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(blended_attenuation(0.2f, 1.0f), 0.2f);
  // Halfway between 1 and 0.2.
  EXPECT_FLOAT_EQ(blended_attenuation(0.2f, 0.5f), 0.6f);
  EXPECT_FLOAT_EQ(blended_attenuation(0.2f, 7.0f), 0.2f);  // clamped
}

TEST(Spatial, PanDirectionIsCentredFor2DAndTrueFor3D) {
  const Vec3 right(4, 0, 0);
  const Vec3 p2 = pan_direction(right, 0.0f);
  EXPECT_EQ(p2, Vec3(0, 0, 1));
  const Vec3 p3 = pan_direction(right, 1.0f);
  EXPECT_NEAR(p3.x, 1.0f, 1e-6f);
  EXPECT_NEAR(p3.z, 0.0f, 1e-6f);
  // A mix of straight ahead and right must be brought back to unit length.
  const Vec3 half = pan_direction(right, 0.5f);
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
  EXPECT_GT(half.x, 0.0f);
  EXPECT_GT(half.z, 0.0f);
  // At the listener, or straight behind half blended: centred, never NaN.
  EXPECT_EQ(pan_direction(Vec3(0), 1.0f), Vec3(0, 0, 1));
  // Here (0, 0, -1) and (0, 0, 1) cancel to a zero vector, which has no direction to normalise.
  EXPECT_EQ(pan_direction(Vec3(0, 0, -3), 0.5f), Vec3(0, 0, 1));
}

// With sound at 343 units per second, a source closing at 34.3 gives about 1.111 and one receding
// gives about 0.909. A moving listener changes the numerator instead, giving 1.1. Only speed along
// the line between the two counts, and the result is capped because the denominator shrinks to
// zero as a source nears the speed of sound.
TEST(Spatial, DopplerRaisesPitchWhenClosingAndLowersWhenReceding) {
  const Vec3 listener(0), still(0);
  const Vec3 at(0, 0, 100);
  const float closing = doppler_factor(1.0f, at, Vec3(0, 0, -34.3f), listener, still);
  const float receding = doppler_factor(1.0f, at, Vec3(0, 0, 34.3f), listener, still);
  EXPECT_NEAR(closing, 343.0f / (343.0f - 34.3f), 1e-4f);
  EXPECT_NEAR(receding, 343.0f / (343.0f + 34.3f), 1e-4f);
  const float listener_closing = doppler_factor(1.0f, at, still, listener, Vec3(0, 0, 34.3f));
  EXPECT_NEAR(listener_closing, (343.0f + 34.3f) / 343.0f, 1e-4f);
  EXPECT_FLOAT_EQ(doppler_factor(0.0f, at, Vec3(0, 0, -100), listener, still), 1.0f);
  EXPECT_FLOAT_EQ(doppler_factor(1.0f, at, Vec3(5, 0, 0), listener, still), 1.0f);  // sideways
  // Faster than sound stays bounded.
  EXPECT_LE(doppler_factor(5.0f, at, Vec3(0, 0, -1000), listener, still), 4.0f);
  // At zero distance there is no line to measure the speed along, so the pitch is left alone.
  EXPECT_FLOAT_EQ(doppler_factor(1.0f, listener, Vec3(0, 0, -50), listener, still), 1.0f);
}
