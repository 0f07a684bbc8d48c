/*
 * Compares key strings built by the keys functions with literals written out in full, so a change
 * to spelling, number placement or a shared constant fails a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/profile_keys.h"

TEST(ProfileKeys, FamiliesFormatTheNumberPlainly) {
  struct Case {
    std::string built;
    const char* expected;
  };
  // Two rows also fix constants: keys::kFailCountLevels must be 5 and keys::kStarStrings 3.
  const Case cases[] = {
      {keys::weapons_unlocked(1), "weapons_unlocked_1"},
      {keys::weapons_unlocked(12), "weapons_unlocked_12"},
      {keys::weapon_stat(3, keys::stat_clipsize), "weapon_3_clipsize"},
      {keys::weapon_stat(10, keys::stat_damage), "weapon_10_damage"},
      {keys::weapon_stat(7, keys::stat_stability), "weapon_7_stability"},
      {keys::video_ads(5), "5VideoAds"},
      {keys::video_ads(100), "100VideoAds"},
      {keys::level_fail_count(1), "level_no_1_fail_count"},
      {keys::level_fail_count(keys::kFailCountLevels), "level_no_5_fail_count"},
      {keys::stars_value(keys::kStarStrings), "stars_value3"},
      // Not validated: a caller's bad number makes a key of its own rather than another weapon's.
      {keys::weapons_unlocked(0), "weapons_unlocked_0"},
      {keys::weapon_stat(-2, keys::stat_damage), "weapon_-2_damage"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run reports all wrong rows.
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}
