// The mission scene "1" loaded as the front end loads it, in both modes: one environment
// active, the player on one of its points, the scene frozen behind the start panel with
// the first enemies in place, and the START button handing over to the player.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "ai/ai.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_health.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/level_table.h"
#include "mission/mission_hud.h"
#include "scenes/mission1/map_data.h"
#include "scenes/mission1/start_panel.h"
#include "scenes/scene_list.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using namespace scenes::mission1;

const MapData& shipped_map() {
  static const MapData map = load_map(engine::asset_path("maps/mission1.json"));
  return map;
}

class MissionScene : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    engine::prefs::ProfileStore::set_current(&store);
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }

  // Each load in a fresh world, as the game loads "1" from the menu.
  void load(int mode, int level, uint64_t seed) {
    GameManager::ModeNum = mode;
    GameManager::level_no = level;
    GameManager::soldier_killed = 0;
    engine::Random::global().seed_with(seed);
    world_.reset();
    world_ = std::make_unique<engine::World>();
    scenes::register_all(world().scenes());
    ASSERT_TRUE(world().load_scene("1"));
    ASSERT_NE(starter(), nullptr);
  }
  game_starter* starter() {
    GameObject* o = world().find_path("/GameStarter");
    return o ? o->get<game_starter>() : nullptr;
  }
  EnemyWaveSystem& spawner() { return *world().find_path("/WaveSystem")->get<EnemyWaveSystem>(); }
  const MapEnvironment& chosen() { return shipped_map().environments.at(static_cast<size_t>(starter()->chosen_environment)); }
  std::string text(const std::string& path) { return world().find_path(path)->get<engine::ui::Text>()->text(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world().step();
  }
  // Live soldiers by the name of their template.
  int soldiers(const std::string& name) {
    int n = 0;
    for (AI* ai : world().find_all<AI>())
      if (ai->game_object().name() == name && ai->game_object().parent() == nullptr) ++n;
    return n;
  }
  int active_environments() {
    int n = 0;
    for (GameObject* env : world().find_path("/Mission/Environments")->children()) n += env->active_self() ? 1 : 0;
    return n;
  }
  Vec3 player_position() { return world().find_path("/Player")->transform().position(); }
  static float nearest(const std::vector<MapPoint>& points, Vec3 p) {
    float best = 1e9f;
    for (const MapPoint& q : points) best = std::min(best, glm::distance(q.position, p));
    return best;
  }
  void press_start() {
    auto* button = world().find_path("/StartPanel/Card/StartButton")->get<engine::ui::Button>();
    ASSERT_TRUE(button->press());
  }

  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world_;
  engine::World& world() { return *world_; }
};

TEST_F(MissionScene, CampaignOpensFrozenBehindTheStartPanelInEachEnvironment) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
    load(0, 1, seed);
    const int env = starter()->chosen_environment;
    if (!seen.insert(env).second) continue;
    SCOPED_TRACE(chosen().name);
    EXPECT_EQ(active_environments(), 1);
    EXPECT_TRUE(world().find_path("/Mission/Environments/" + chosen().name)->active_self());
    EXPECT_LT(nearest(chosen().points[kSpawiningPoints], player_position()), 0.15f) << "on one of its start points";
    EXPECT_EQ(world().pending_time_scale(), 0.0f);
    EXPECT_EQ(soldiers("EnemySoldier"), 3) << "level 1: one wave of three";
    EXPECT_EQ(spawner().TotalEnemiesSpawned, 3);
    for (AI* ai : world().find_all<AI>()) EXPECT_FALSE(ai->IsAllowToAttack) << "they wait for the start";

    frames(2);
    EXPECT_EQ(world().time().time_scale, 0.0f);
    EXPECT_FALSE(world().find_path("/Player/FpsPlayer")->active_in_hierarchy()) << "no play before the start";
    EXPECT_TRUE(world().find_path("/StartPanel")->active_in_hierarchy());
    EXPECT_EQ(text("/StartPanel/Card/LevelText"), "LEVEL 1");
    EXPECT_EQ(text("/StartPanel/Card/ModeTag/ModeText"), "CAMPAIGN");
    EXPECT_EQ(text("/StartPanel/Card/ObjectiveText"), "1 wave \xC2\xB7 3 hostiles");
    EXPECT_EQ(text("/StartPanel/Card/EnvironmentText"), chosen().title);
    EXPECT_LT(glm::distance(world().find_path("/StartPanel/PreviewCamera")->transform().position(), chosen().overview_at),
              0.01f)
        << "the panel shows the chosen area";

    press_start();
    frames(2);
    EXPECT_EQ(world().time().time_scale, 1.0f);
    EXPECT_TRUE(world().find_path("/Player/FpsPlayer")->active_in_hierarchy());
    EXPECT_FALSE(world().find_path("/StartPanel")->active_in_hierarchy());
    EXPECT_TRUE(world().find_path("/PlayerCanvas")->active_in_hierarchy());
    for (AI* ai : world().find_all<AI>()) EXPECT_TRUE(ai->IsAllowToAttack);
  }
  EXPECT_EQ(seen.size(), 3u) << "every environment comes up";
}

// Level 200: four waves of 7 to 8 with a sniper each. The first wave fills as many of its
// seven places as the band around the start offers, plus the sniper where snipers are let in.
TEST_F(MissionScene, AHigherLevelSpawnsItsFirstWaveInTheBandAroundTheStart) {
  const LevelTable table = load_level_table(engine::asset_path("levels.json"));
  const Waves first = table.levels[200].NumOfWaves.front();
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
    load(0, 200, seed);
    if (!seen.insert(starter()->chosen_environment).second) continue;
    SCOPED_TRACE(chosen().name);
    int in_band = 0;
    for (const MapPoint& p : chosen().points[kSpawiningPoints]) {
      const float d = glm::distance(p.position, player_position());
      if (d >= table.min_distance[200] && d <= table.max_distance[200]) ++in_band;
    }
    const int snipers = chosen().ifScniperAllowed ? first.NumOfSniperEnemies : 0;
    EXPECT_EQ(soldiers("EnemySoldier"), std::min(first.NumOfEnemiesInWave, in_band));
    EXPECT_EQ(soldiers("SniperSoldier"), snipers);
    for (AI* ai : world().find_all<AI>()) {
      if (ai->IsSniper) {
        EXPECT_GT(ai->game_object().transform().position().y, 5.0f) << "snipers on the high ground";
      }
    }
    frames(1);
    EXPECT_EQ(text("/StartPanel/Card/ObjectiveText"),
              campaign_objective(4, table.hostiles(200, false) + (chosen().ifScniperAllowed ? 4 : 0)));
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MissionScene, ALevelBeyondTheTablesPlaysTheLastLevel) {
  load(0, 5000, 1);
  EXPECT_EQ(active_environments(), 1);
  frames(1);
  EXPECT_EQ(text("/StartPanel/Card/LevelText"), "LEVEL 5000");
  EXPECT_EQ(text("/StartPanel/Card/ObjectiveText").rfind("6 waves", 0), 0u) << text("/StartPanel/Card/ObjectiveText");
  EXPECT_GT(spawner().TotalEnemiesSpawned, 4);
}

TEST_F(MissionScene, TeamDeathmatchOpensWithFourEnemiesAndThreeCompanions) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40 && seen.size() < 3; ++seed) {
    load(1, 1, seed);
    if (!seen.insert(starter()->chosen_environment).second) continue;
    SCOPED_TRACE(chosen().name);
    EXPECT_EQ(active_environments(), 1);
    EXPECT_LT(glm::distance(chosen().points[kSpawiningPointsPlayerTdm][0].position, player_position()), 0.15f);
    const int snipers = chosen().ifScniperAllowed ? 1 : 0;
    EXPECT_EQ(soldiers("TdmEnemySoldier"), 4 - snipers);
    EXPECT_EQ(soldiers("SniperSoldier"), snipers);
    EXPECT_EQ(soldiers("CompanionSoldier"), 3);
    for (AI* ai : world().find_all<AI>()) {
      const bool companion = ai->game_object().name() == "CompanionSoldier";
      EXPECT_EQ(ai->factionNum, companion ? 1 : 2);
      EXPECT_EQ(ai->game_object().get<fps::SoldierHealth>()->is_companion, companion);
      if (companion) {
        EXPECT_LT(nearest(chosen().points[kSpawiningPointsPlayerTdm], ai->game_object().transform().position()), 0.15f);
      }
    }
    EXPECT_EQ(world().pending_time_scale(), 0.0f);
    frames(1);
    EXPECT_EQ(text("/StartPanel/Card/ModeTag/ModeText"), "TEAM DEATHMATCH");
    EXPECT_EQ(text("/StartPanel/Card/ObjectiveText"), "First to 40 kills");
    press_start();
    frames(2);
    EXPECT_EQ(world().time().time_scale, 1.0f);
    EXPECT_TRUE(world().find_path("/Player/FpsPlayer")->active_in_hierarchy());
  }
  EXPECT_EQ(seen.size(), 3u);
}

// The framework's hooks reach the mission: killing the last soldier of level 1 wins it.
TEST_F(MissionScene, KillingTheWaveWinsTheLevel) {
  load(0, 1, 2);
  press_start();
  frames(2);
  for (AI* ai : world().find_all<AI>())
    ai->game_object().get<fps::SoldierHealth>()->apply_damage(1e6f, fps::DamageSource::player());
  frames(2);
  auto* result = world().find_path("/GameManager")->get<MissionHud>();
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
  EXPECT_EQ(GameManager::soldier_killed, 3);
}

}  // namespace
