#include "autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "scenes/scene_list.h"
#include "tests/app/process.h"

namespace {

// One mission in this process, on a fresh in-memory profile.
struct Played {
  autoplay::Summary summary;
  std::string printed;
  int coins = 0;
};

Played play(autoplay::Request request, uint64_t seed, double max_game_seconds = 1800) {
  engine::Log::set_stderr(false);
  GameManager::reset_shared_state();
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  engine::Random::global().seed_with(seed);
  Played run;
  {
    auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    scenes::register_all(world->scenes());
    run.summary = autoplay::run_mission(*world, [&] { world->step(); }, request, max_game_seconds);
    std::ostringstream out;
    autoplay::print_summary(run.summary, out);
    run.printed = out.str();
    run.coins = store.get_int(keys::total_coins);
  }
  engine::prefs::ProfileStore::set_current(nullptr);
  return run;
}

TEST(Autoplay, FirstLevelIsWonAndTheSameSeedPlaysTheSameMission) {
  Played first = play({std::string("campaign"), 1}, 1);
  EXPECT_EQ(first.summary.outcome, "won") << first.printed;
  EXPECT_EQ(first.summary.mode, "campaign");
  EXPECT_EQ(first.summary.level, 1);
  EXPECT_EQ(first.summary.waves_spawned, first.summary.waves_in_level);
  EXPECT_GE(first.summary.soldiers_killed, 1);
  EXPECT_GT(first.summary.frames, 0);
  EXPECT_GT(first.summary.game_time, 0);
  EXPECT_NE(first.summary.environment, "none");
  // The start-up defaults were written as the boot scene writes them.
  EXPECT_EQ(first.coins, 10);

  Played again = play({std::string("campaign"), 1}, 1);
  EXPECT_EQ(again.printed, first.printed);
}

TEST(Autoplay, TeamDeathmatchReachesAResult) {
  Played run = play({std::string("tdm"), std::nullopt}, 3);
  EXPECT_EQ(run.summary.mode, "tdm");
  EXPECT_TRUE(run.summary.outcome == "won" || run.summary.outcome == "lost") << run.printed;
  if (run.summary.outcome == "won") {
    EXPECT_EQ(run.summary.soldiers_killed, GameManager::EnemiesTdm);
  }
}

// A level past the end of the ladder plays as the last one: its waves come and fall.
TEST(Autoplay, LevelBeyondTheTablesPlaysTheLastLevel) {
  Played last = play({std::string("campaign"), 1485}, 2, 60);
  Played beyond = play({std::string("campaign"), 100000}, 2, 60);
  EXPECT_EQ(beyond.summary.level, 100000);
  EXPECT_GE(beyond.summary.waves_in_level, 2);
  EXPECT_EQ(beyond.summary.waves_in_level, last.summary.waves_in_level);
  EXPECT_GE(beyond.summary.waves_spawned, 1);
  EXPECT_GE(beyond.summary.soldiers_killed, 1) << beyond.printed;
}

// The program as the README runs it.
TEST(Autoplay, ProgramPrintsTheSummary) {
  const std::string data = std::string(std::getenv("RAVELIN_TEST_TMP") ? std::getenv("RAVELIN_TEST_TMP") : "/tmp") +
                           "/autoplay-program";
  std::filesystem::remove_all(data);
  test::Process p({RAVELIN_PROGRAM, "--headless", "--autoplay", "--level", "1", "--seed", "1", "--data-dir", data});
  std::string out = p.read_all_stdout();
  EXPECT_EQ(p.wait(), 0) << out << p.read_all_stderr();
  EXPECT_NE(out.find("mission summary"), std::string::npos) << out;
  EXPECT_NE(out.find("  outcome: won\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  mode: campaign\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  level: 1\n"), std::string::npos) << out;
}

TEST(Autoplay, BadModeIsRefusedByName) {
  test::Process p({RAVELIN_PROGRAM, "--headless", "--autoplay", "--mode", "arena"});
  std::string err = p.read_all_stderr();
  EXPECT_NE(p.wait(), 0);
  EXPECT_NE(err.find("arena"), std::string::npos) << err;
}

}  // namespace
