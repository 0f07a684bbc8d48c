// The console reaches the mission: shared state, fields, and operations by name.
#include "engine/console/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/mission/mission_fixture.h"

namespace {

using mission_test::MissionFixture;

// Types commands into a console attached to a running mission and checks both the printed text and
// the effect on the live objects. Static fields are named by class alone, while component fields
// and calls also need an object's path.
class MissionConsoleTest : public MissionFixture {
 protected:
  std::ostringstream out;
  engine::console::Console console{world, out};

  // Empties the buffer first, so the returned text belongs to this command alone; a refused
  // command fails the test with its output.
  std::string run_command(const std::string& line) {
    out.str("");
    EXPECT_TRUE(console.execute(line)) << line << ": " << out.str();
    return out.str();
  }
};

TEST_F(MissionConsoleTest, SharedStateFieldsAndOperations) {
  // A scene without the audio flags' behaviour registers the class for the console.
  engine::register_class<GameManager1>();
  build_and_start();
  EXPECT_EQ(run_command("static get GameManager.EnemiesTdm"), "40\n");
  run_command("static set GameManager.level_no 4");
  // Read from C++ to show that the console wrote the mission's own variable.
  EXPECT_EQ(GameManager::level_no, 4);
  EXPECT_EQ(run_command("static get GameManager1.isSoundMute"), "false\n");

  EXPECT_EQ(run_command("get /GameManager GameManager.frames"), "20\n");
  EXPECT_EQ(run_command("get /EnemyWaveSystem EnemyWaveSystem.TotalEnemiesSpawned"), "3\n");
  EXPECT_EQ(run_command("get /game_starter game_starter.once_called"), "true\n");
  EXPECT_EQ(run_command("call /EnemyWaveSystem EnemyWaveSystem.level_index"), "1\n");

  run_command("call /EnemyWaveSystem EnemyWaveSystem.StopAllEnemies");
  // Stopping and then allowing attacks checks both directions, so neither result can be just the
  // starting state.
  for (auto* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  run_command("call /EnemyWaveSystem EnemyWaveSystem.MakeEneiesAllowAttack");
  for (auto* s : living()) EXPECT_TRUE(brain(s).IsAllowToAttack);

  // Two arguments: spawn one soldier per point.
  run_command(
      "call /EnemyWaveSystem EnemyWaveSystem.SpawnEnemyAt [@/Map/Environment0/Spawn0, @/Map/Environment0/Spawn1] true");
  // The three soldiers of the opening wave plus one for each of the two points.
  EXPECT_EQ(spawner->EnemySpawned.size(), 5u);
  EXPECT_TRUE(brain(spawner->EnemySpawned.back().get()).IsSniper);

  run_command("call /GameManager GameManager.game_won_called");
  EXPECT_EQ(run_command("call /GameManager GameManager.is_game_ended"), "true\n");
  // The ended flag is read at once, the final status only after half a second.
  run(0.5f);
  EXPECT_EQ(run_command("get /GameManager RecordingHud.game_status"), "true\n");
}

}  // namespace
