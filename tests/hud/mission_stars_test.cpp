// The stars a won mission earns and how the profile keeps each level's best.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"
#include "hud/mission_stars.h"
#include "hud/show_values.h"

namespace {

// For a win the stars are three minus the deaths, held between one and three: 2 deaths and 9
// deaths both give 1, and a count of -1 gives 3, not 4. A lost mission gives 0 even without a
// death.
TEST(MissionStars, ThreeForAFlawlessWinOneFewerPerDeathAtLeastOne) {
  const struct {
    bool won;
    int deaths, stars;
  } cases[] = {{true, 0, 3}, {true, 1, 2}, {true, 2, 1}, {true, 9, 1}, {true, -1, 3}, {false, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(MissionStars::stars_for(c.won, c.deaths), c.stars) << c.won << " " << c.deaths;
}

TEST(MissionStars, EachLevelKeepsItsBestInItsDigit) {
  engine::prefs::ProfileStore store(":memory:");
  // count_stars() is handed no store and reads the current one, so this must come before it. The
  // store is a local, which is why the pointer is cleared again at the end of the test.
  engine::prefs::ProfileStore::set_current(&store);
  const std::string zeros(keys::kStarDigits, '0');
  for (int n = 1; n <= keys::kStarStrings; ++n) store.set_string(keys::stars_value(n), zeros);

  // Thirty levels share a string and places count from 1: level 30 is place 30 of the first
  // string, level 31 is place 1 of the second.
  const struct {
    int level, stars;
    const char* key;
    size_t position;
    char digit;  // stored afterwards
  } cases[] = {
      {1, 2, "stars_value1", 1, '2'},  {1, 3, "stars_value1", 1, '3'}, {1, 1, "stars_value1", 1, '3'},  // best kept
      {30, 1, "stars_value1", 30, '1'}, {31, 3, "stars_value2", 1, '3'}, {90, 2, "stars_value3", 30, '2'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_TRUE(MissionStars::record(store, c.level, c.stars));
    EXPECT_EQ(store.get_string(c.key)[c.position], c.digit);
    EXPECT_EQ(store.get_string(c.key).size(), zeros.size());
  }
  EXPECT_EQ(store.get_string("stars_value1")[0], '0') << "position 0 is not a level";
  EXPECT_EQ(show_values::count_stars(), 3 + 1 + 3 + 2);

  // Levels without a digit are refused and change nothing.
  for (int level : {0, -3, 91}) EXPECT_FALSE(MissionStars::record(store, level, 3)) << level;
  EXPECT_EQ(show_values::count_stars(), 9);
  engine::prefs::ProfileStore::set_current(nullptr);
}

TEST(MissionStars, AMissingOrShortStringIsFilledUpWithZeros) {
  engine::prefs::ProfileStore store(":memory:");
  store.set_string("stars_value2", "0x1");  // short and with a stray character
  ASSERT_TRUE(MissionStars::record(store, 5, 2));
  EXPECT_EQ(store.get_string("stars_value1"), std::string(keys::kStarDigits, '0').replace(5, 1, "2"));
  // Level 31 owns place 1, where the x stands. The 1 behind it belongs to level 32 and must
  // survive the repair.
  ASSERT_TRUE(MissionStars::record(store, 31, 3));
  const std::string second = store.get_string("stars_value2");
  ASSERT_EQ(second.size(), static_cast<size_t>(keys::kStarDigits));
  EXPECT_EQ(second.substr(0, 4), "0310") << "a stray character counts as no star and is replaced";
}

}  // namespace
