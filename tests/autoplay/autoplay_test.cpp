#include "autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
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
  int levels_unlocked = 0;
  // Death cries started, from the sound record: the enemies' and the companions'.
  int enemy_cries = 0;
  int companion_cries = 0;
};

// What a won campaign mission pays on a fresh profile, where its level is the highest
// unlocked: twice (kills x 20..24 + the first-clear bonus of level x 5 + 20); no head shots
// or vehicles are counted by this mission.
struct CoinRange {
  int low, high;
};
CoinRange first_clear_reward(int kills, int level) {
  const int bonus = level * 5 + 20;
  return {2 * (kills * 20 + bonus), 2 * (kills * 24 + bonus)};
}

// "  NAME: VALUE" of a printed summary, as a number (-1 when missing).
int summary_value(const std::string& printed, const std::string& name) {
  const std::string key = "  " + name + ": ";
  const size_t at = printed.find(key);
  return at == std::string::npos ? -1 : std::atoi(printed.c_str() + at + key.size());
}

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
    // The record keeps only its newest entries, so it is read and emptied every frame.
    auto step = [&] {
      world->step();
      engine::audio::NullAudioBackend* record = world->service<engine::audio::AudioSystem>().null_backend();
      if (!record) return;
      record->for_each([&](const engine::audio::AudioRecord& r) {
        if (r.kind != engine::audio::AudioRecord::Kind::Play) return;
        const std::string_view clip = r.clip_name();
        if (clip.find("companion_death_cry_") != std::string_view::npos)
          ++run.companion_cries;
        else if (clip.find("death_cry_") != std::string_view::npos)
          ++run.enemy_cries;
      });
      record->clear();
    };
    run.summary = autoplay::run_mission(*world, step, request, max_game_seconds);
    std::ostringstream out;
    autoplay::print_summary(run.summary, out);
    run.printed = out.str();
    run.coins = store.get_int(keys::total_coins);
    run.levels_unlocked = store.get_int(keys::levels_unlocked);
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
  // The start-up coins and the tally's payment, which the run waited for; the level is
  // cleared for the first time, so the next one is unlocked.
  const CoinRange reward = first_clear_reward(first.summary.soldiers_killed, 1);
  EXPECT_GE(first.summary.coins_paid, reward.low) << first.printed;
  EXPECT_LE(first.summary.coins_paid, reward.high) << first.printed;
  EXPECT_EQ(first.coins, 10 + first.summary.coins_paid);
  EXPECT_EQ(first.summary.levels_unlocked, 2);
  EXPECT_EQ(first.levels_unlocked, 2);
  EXPECT_GT(first.summary.tally_frames, 0) << "it played on for the tally";
  EXPECT_LE(first.summary.tally_time, autoplay::kTallySeconds + 0.1);

  Played again = play({std::string("campaign"), 1}, 1);
  EXPECT_EQ(again.printed, first.printed);
}

TEST(Autoplay, TeamDeathmatchReachesAResult) {
  Played run = play({std::string("tdm"), std::nullopt}, 3);
  EXPECT_EQ(run.summary.mode, "tdm");
  EXPECT_TRUE(run.summary.outcome == "won" || run.summary.outcome == "lost") << run.printed;
  if (run.summary.outcome == "won") {
    EXPECT_EQ(run.summary.soldiers_killed, GameManager::EnemiesTdm);
    EXPECT_GT(run.summary.coins_paid, 0);
  } else {
    EXPECT_EQ(run.summary.coins_paid, 0) << "a lost mission pays nothing";
  }
  EXPECT_EQ(run.coins, 10 + run.summary.coins_paid);
}

// Every soldier who falls cries out once, on his own source; the cries take nothing from
// the game's random sequence (the mission is the one the seed always plays).
TEST(Autoplay, EachSoldierDeathGivesOneDeathCry) {
  struct Case {
    const char* mode;
    std::optional<int> level;
    uint64_t seed;
  };
  const Case cases[] = {{"campaign", 10, 7}, {"tdm", std::nullopt, 3}};
  for (const Case& c : cases) {
    Played run = play({std::string(c.mode), c.level}, c.seed);
    EXPECT_GT(run.summary.soldiers_killed, 0) << run.printed;
    EXPECT_EQ(run.enemy_cries, run.summary.soldiers_killed) << run.printed;
    if (std::string(c.mode) == "campaign") {
      EXPECT_EQ(run.companion_cries, 0);
    }
  }
}

// A level past the end of the ladder plays as the last one (and the summary says so): its
// waves come and fall.
TEST(Autoplay, LevelBeyondTheTablesPlaysTheLastLevel) {
  Played last = play({std::string("campaign"), 1485}, 2, 60);
  Played beyond = play({std::string("campaign"), 100000}, 2, 60);
  EXPECT_EQ(last.summary.level, 1485);
  EXPECT_EQ(beyond.summary.level, 1485);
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
  // A fresh data folder has only level 1 open: its first clear pays the bonus and opens level 2.
  const int kills = summary_value(out, "soldiers_killed");
  const int paid = summary_value(out, "coins_paid");
  const CoinRange reward = first_clear_reward(kills, 1);
  EXPECT_GE(kills, 1) << out;
  EXPECT_GE(paid, reward.low) << out;
  EXPECT_LE(paid, reward.high) << out;
  EXPECT_EQ(summary_value(out, "levels_unlocked"), 2) << out;
}

TEST(Autoplay, BadModeIsRefusedByName) {
  test::Process p({RAVELIN_PROGRAM, "--headless", "--autoplay", "--mode", "arena"});
  std::string err = p.read_all_stderr();
  EXPECT_NE(p.wait(), 0);
  EXPECT_NE(err.find("arena"), std::string::npos) << err;
}

}  // namespace
