// The stand-in HUD controller: one outcome, the result text and the death counters.
#include <gtest/gtest.h>

#include "tests/mission/mission_fixture.h"

namespace {

using mission_test::MissionFixture;

class MissionResultTest : public MissionFixture {};

// Three outcomes arrive without a frame between them: a loss by message, then a win by message and
// a win by direct call. The last two must change nothing.
TEST_F(MissionResultTest, TakesTheFirstOutcomeOnlyAndShowsIt) {
  build_and_start();
  ASSERT_FALSE(result_text->game_object().active_self());
  // Begins after the start, so lines logged while starting do not disturb the exact comparison at
  // the end.
  engine::Log::Capture log;
  run(0.5f);
  const float t = now();
  hud_object->send_message("game_is_ended", false);
  hud_object->send_message("game_is_ended", true);
  result->game_is_ended(true);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_FALSE(result->game_status);
  EXPECT_EQ(result->ended_at, t);
  EXPECT_EQ(result_text->text(), "MISSION FAILED");
  EXPECT_TRUE(result_text->game_object().active_self());
  // Comparing the whole list also proves that the two refused outcomes log nothing.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"mission ended: lost"}));
}

TEST_F(MissionResultTest, AWinReadsAccomplished) {
  build_and_start();
  engine::Log::Capture log;
  result->game_is_ended(true);
  EXPECT_EQ(result_text->text(), "MISSION ACCOMPLISHED");
  EXPECT_TRUE(log.contains("mission ended: won"));
}

TEST_F(MissionResultTest, DeathCountsShowTheSharedCounters) {
  build_and_start();
  EXPECT_EQ(result->death_count_updates, 1);  // at start
  EXPECT_EQ(counts_text->text(), "Kills 0   Deaths 0");
  // Writing the shared counters does not refresh the text; that takes the message below.
  GameManager::soldier_killed = 12;
  GameManager::player_killed = 3;
  // A true result means that a method of this name was found and called.
  EXPECT_TRUE(hud_object->send_message("UpdateDeathCounts"));
  EXPECT_EQ(counts_text->text(), "Kills 12   Deaths 3");
  EXPECT_EQ(result->death_count_updates, 2);
}

TEST_F(MissionResultTest, WorksWithoutItsTexts) {
  build_and_start();
  // With both texts gone the outcome must still be recorded and the refresh still counted, from 1
  // to 2.
  result->result_text.reset();
  result->counts_text.reset();
  result->UpdateDeathCounts();
  result->game_is_ended(true);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_EQ(result->death_count_updates, 2);
}

}  // namespace
