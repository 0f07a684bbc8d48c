// The mission scene "1" loaded as the front end loads it, in both modes: one environment
// active, the player on one of its points, the scene frozen behind the start panel with
// the first enemies in place, and the START button handing over to the player. Then the
// HUD over it: the controller's references, the buttons reaching their operations, the
// readouts following the player, the team-deathmatch loadout, and the loading card.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "ads/banner_handler_script.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ai/ai.h"
#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "fps/layers.h"
#include "frontend/loading_text.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "hud/navigation_markers.h"
#include "hud/interactive_sound_player.h"
#include "hud/lodout_handler.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/level_table.h"
#include "mission/mission_hud.h"
#include "mission/store_item_controller.h"
#include "scenes/mission1/map_data.h"
#include "scenes/mission1/start_panel.h"
#include "scenes/scene_list.h"
#include "view/damage_direction.h"
#include "view/make_cross_hair_red.h"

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
  InGameGUI& gui() { return *world().find_path("/GameManager")->get<InGameGUI>(); }
  fps::PlayerAvatar& avatar() { return *world().find_path("/Player/FpsPlayer")->get<fps::PlayerAvatar>(); }
  bool press(const std::string& path) {
    GameObject* o = world().find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->get<engine::ui::Button>()->press();
  }
  bool active(const std::string& path) {
    GameObject* o = world().find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->active_in_hierarchy();
  }
  static constexpr const char* kUi = "/PlayerCanvas/GamePLayUiCanvas/";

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

// Team deathmatch's match voice: a line on every death on either side, and the first
// enemy kill's line once.
TEST_F(MissionScene, TeamDeathmatchDeathsAndTheFirstKillAreHeard) {
  load(1, 1, 3);
  press_start();
  frames(2);
  ASSERT_NE(spawner().DeadSound, nullptr);
  ASSERT_NE(spawner().FirstPoint, nullptr);
  const std::string dead = spawner().DeadSound->name(), first = spawner().FirstPoint->name();
  EXPECT_EQ(dead, "voice/tdm_dead.wav");
  EXPECT_EQ(first, "voice/tdm_first_point.wav");
  auto& record = *world().service<engine::audio::AudioSystem>().null_backend();
  auto enemies = [&] {
    std::vector<fps::SoldierHealth*> out;
    for (AI* ai : world().find_all<AI>())
      if (auto* h = ai->game_object().get<fps::SoldierHealth>(); h && !h->is_companion && !h->dead) out.push_back(h);
    return out;
  };
  const struct {
    const char* what;
    size_t dead, first;
  } steps[] = {{"first enemy", 1, 1}, {"second enemy", 2, 1}, {"a companion", 3, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (std::string(step.what) == "a companion") {
      for (AI* ai : world().find_all<AI>())
        if (auto* h = ai->game_object().get<fps::SoldierHealth>(); h && h->is_companion && !h->dead) {
          h->apply_damage(1e6f, fps::DamageSource{});
          break;
        }
    } else {
      ASSERT_FALSE(enemies().empty());
      enemies().front()->apply_damage(1e6f, fps::DamageSource::player());
    }
    frames(2);
    EXPECT_EQ(record.plays_of(dead), step.dead);
    EXPECT_EQ(record.plays_of(first), step.first);
  }
}

// The pause panel's settings store what the player sets and apply it to this mission.
TEST_F(MissionScene, ThePauseSettingsStoreTheirValues) {
  load(0, 1, 5);
  frames(1);
  press_start();
  frames(2);
  ASSERT_TRUE(press(std::string(kUi) + "PauseButton"));
  frames(1);
  const std::string card = "/HudPanels/PausePanel/SettingsCard/";
  ASSERT_TRUE(active(card + "sensitivity_value"));
  auto* sensitivity = world().find_path(card + "sensitivity_value")->get<engine::ui::Slider>();
  auto* speed = world().find_path(card + "player_speed_slider")->get<engine::ui::Slider>();
  ASSERT_NE(sensitivity, nullptr);
  ASSERT_NE(speed, nullptr);

  const struct {
    float slider, stored;
  } looks[] = {{0.8f, 1.6f}, {0.0f, 0.1f}, {1.0f, 2.0f}};
  for (const auto& c : looks) {
    sensitivity->set_value(c.slider);
    EXPECT_FLOAT_EQ(store.get_float("sen_value"), c.stored) << c.slider;
    EXPECT_FLOAT_EQ(world().find_path("/Player/FpsPlayer/CameraRig")->get<fps::LookInput>()->sensitivity, c.stored)
        << "the view turns at the new speed at once";
  }
  speed->set_value(0.3f);
  EXPECT_FLOAT_EQ(store.get_float("PlayerSen"), 0.3f);

  auto& announcer = *world().find_path("/Announcer")->get<interactive_sound_player>();
  for (int expected : {0, 1, 0}) {
    ASSERT_TRUE(press(card + "SubtitlesSwitch"));
    EXPECT_EQ(store.get_int(kSubtitlesKey, -1), expected);
    EXPECT_EQ(announcer.subtitles, expected == 1);
    EXPECT_EQ(text(card + "State"), expected ? "ON" : "OFF");
  }
}

// The first level leads a new player: markers toward every enemy, the prompts in their
// order, the controls the weapon in hand can use, the crosshair off while aiming, and
// where a hit came from.
TEST_F(MissionScene, TheFirstLevelGuidesANewPlayer) {
  load(0, 1, 6);
  const std::string prompts = "/PlayerCanvas/TutorialPrompts/";
  frames(1);
  press_start();
  frames(3);
  auto* markers = world().find_path("/PlayerCanvas/HudNavigationCanvas")->get<NavigationMarkers>();
  ASSERT_TRUE(markers->game_object().active_in_hierarchy()) << "shown in the campaign";
  int enemies = 0;
  for (AI* ai : world().find_all<AI>()) enemies += ai->factionNum != 1 ? 1 : 0;
  ASSERT_GT(enemies, 0);
  EXPECT_EQ(markers->in_view + markers->out_of_view, enemies);
  EXPECT_TRUE(active(prompts + "TutorialMian"));
  EXPECT_TRUE(active(prompts + "ZoomTut"));
  EXPECT_FALSE(active(prompts + "KillWithKnifeTut"));

  // The sights go up: the scope's prompt gives way to the knife's, the crosshair goes.
  auto* input = world().find_path("/Player/FpsPlayer")->get<fps::InputMap>();
  input->scripted = true;
  input->zoom_held = true;
  frames(40);
  EXPECT_TRUE(avatar().zoomed);
  EXPECT_FALSE(world().find_path("/PlayerCanvas/Crosshair")->get<engine::ui::Image>()->enabled());
  EXPECT_FALSE(active(prompts + "ZoomTut"));
  EXPECT_TRUE(active(prompts + "KillWithKnifeTut"));
  input->zoom_held = false;
  frames(2);
  EXPECT_TRUE(world().find_path("/PlayerCanvas/Crosshair")->get<engine::ui::Image>()->enabled());

  // The knife in hand: the first change of weapon ends the controls' prompt, and scope
  // and reload leave the screen; its first swing ends the knife's prompt.
  auto& rack = *world().find_path("/Player/FpsPlayer/Weapons")->get<fps::WeaponRack>();
  const int rifle = rack.current_weapon;
  input->select_weapon = rack.knife_slot;
  frames(1);
  EXPECT_FALSE(active(prompts + "TutorialMian"));
  EXPECT_FALSE(active("/PlayerCanvas/TouchControls/ZoomButton"));
  EXPECT_FALSE(active("/PlayerCanvas/TouchControls/ReloadButton"));
  EXPECT_TRUE(active("/PlayerCanvas/TouchControls/FireButton"));
  frames(60);
  input->fire_pressed = true;
  frames(2);
  EXPECT_FALSE(active(prompts + "KillWithKnifeTut"));
  input->select_weapon = rifle;
  frames(1);
  EXPECT_TRUE(active("/PlayerCanvas/TouchControls/ZoomButton"));
  EXPECT_TRUE(active("/PlayerCanvas/TouchControls/ReloadButton"));

  // A shot from behind lights the ring.
  auto* ring = world().find_path("/PlayerCanvas/DamageDirection")->get<DamageDirection>();
  const engine::GameObject* eye = world().find_path("/Player/FpsPlayer/CameraRig/MainCamera");
  ASSERT_NE(eye, nullptr);
  avatar().apply_damage_from(5, eye->transform().position() - eye->transform().forward() * 10.0f);
  EXPECT_EQ(ring->shown(), 1);
}

TEST_F(MissionScene, OnlyTheFirstCampaignLevelPromptsAndOnlyTheCampaignHasMarkers) {
  const struct {
    int mode, level;
    bool prompts, markers;
  } cases[] = {{0, 2, false, true}, {1, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    load(c.mode, c.level, 6);
    frames(1);
    press_start();
    frames(3);
    EXPECT_EQ(active("/PlayerCanvas/TutorialPrompts/TutorialMian"), c.prompts);
    EXPECT_EQ(active("/PlayerCanvas/TutorialPrompts/ZoomTut"), c.prompts);
    EXPECT_EQ(active("/PlayerCanvas/HudNavigationCanvas"), c.markers);
  }
}

// From the outcome on: the banner says it until an end panel comes, and the first-person
// hand and gun are no longer drawn.
TEST_F(MissionScene, TheOutcomeIsAnnouncedAndTheGunPutAway) {
  const struct {
    int mode;
    bool won;
    const char* title;
    bool panel_at_once;
  } cases[] = {{0, true, "MISSION ACCOMPLISHED", false},
               {0, false, "MISSION FAILED", true},
               {1, true, "VICTORY", false},
               {1, false, "DEFEAT", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    load(c.mode, 1, 7);
    frames(1);
    press_start();
    frames(2);
    auto* camera = world().find_path("/Player/FpsPlayer/CameraRig/MainCamera")->get<engine::render::Camera>();
    const uint32_t view_model = 1u << fps::kLayerViewModel;
    ASSERT_NE(camera->culling_mask & view_model, 0u);
    gui().game_is_ended(c.won);
    frames(2);
    EXPECT_EQ(camera->culling_mask & view_model, 0u);
    EXPECT_EQ(text("/HudPanels/EndBanner/Title"), c.title);
    EXPECT_EQ(active("/HudPanels/EndBanner"), !c.panel_at_once);
    frames(5 * 60);
    EXPECT_TRUE(active("/HudPanels/LevelSuccessPanel") || active("/HudPanels/LevelFailPanel"));
    EXPECT_FALSE(active("/HudPanels/EndBanner")) << "the panel takes over";
  }
}

// Everything the HUD controller and its neighbours reach is set, in both modes.
TEST_F(MissionScene, TheHudIsWiredToTheMission) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "campaign" : "team deathmatch");
    load(mode, 1, 4);
    frames(1);
    InGameGUI& g = gui();
    EXPECT_EQ(g.GamePlayCanvas.get(), world().find_path("/PlayerCanvas"));
    EXPECT_EQ(g.GamePLayUiCanvas.get(), world().find_path("/PlayerCanvas/GamePLayUiCanvas"));
    EXPECT_EQ(g.StarterScript.get(), starter());
    EXPECT_EQ(g.WaveSystem.get(), &spawner());
    EXPECT_EQ(spawner().InGameGuiScript.get(), &g);
    EXPECT_EQ(starter()->ingameguiScript.get(), &g);
    EXPECT_EQ(g.AutoSHootScript.get(), world().find_path("/Player/FpsPlayer")->get<MakeCrossHairRed>());
    ASSERT_NE(g.store_controller.get(), nullptr) << "found by its tag before the first frame";
    EXPECT_EQ(g.store_controller->gui_script.get(), &g);
    EXPECT_EQ(g.store_controller->MedicMessagePanel.get(), world().find_path(std::string(kUi) + "MedicMessagePanel"));
    ASSERT_NE(g.loading_obj.get(), nullptr);
    EXPECT_NE(g.loading_obj->get<loading_text>(), nullptr);
    EXPECT_FALSE(g.loading_obj->active_self());
    // The radar holder was found by its tag and its radar switched on (the canvas it is on
    // waits for the start).
    ASSERT_NE(g.Radar.get(), nullptr);
    EXPECT_TRUE(g.Radar->active_self());
    for (const auto* text :
         {&g.PlayerDeathsCount, &g.EnemyDeathCount, &g.enemies_killed_count, &g.air_strike_count, &g.medi_kit_count})
      EXPECT_NE(text->get(), nullptr);
    EXPECT_NE(g.HeadShotImage.get(), nullptr);
    EXPECT_NE(g.AutoShootImage.get(), nullptr);
    EXPECT_NE(g.OnAutoShootSprite, g.OffAutoShootSprite);
    EXPECT_NE(g.pause_panel.get(), nullptr);
    EXPECT_NE(g.level_success_panel.get(), nullptr);
    EXPECT_NE(g.level_fail_panel.get(), nullptr);
    EXPECT_NE(g.VocalAudioSource.get(), nullptr);
    EXPECT_EQ(g.WeaponButtons.size(), 5u);
    EXPECT_EQ(g.air_strike_count->text(), std::to_string(store.get_int(keys::air_strike_count)));
    // The loadout panel the starter shows, and the announcer with its subtitle line.
    ASSERT_NE(starter()->LoadOutPanel.get(), nullptr);
    auto* loadout = starter()->LoadOutPanel->get<LodoutHandler>();
    ASSERT_NE(loadout, nullptr);
    EXPECT_EQ(loadout->InGameGuiScript.get(), &g);
    EXPECT_EQ(loadout->PanelsOfLoadOut.size(), 5u);
    EXPECT_EQ(loadout->LoadOutButtons.size(), 5u);
    EXPECT_NE(loadout->PlayerWeaponScript.get(), nullptr);
    GameObject* announcer = world().find_with_tag("interactive_sound");
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->get<interactive_sound_player>()->subtitle_text->game_object().name(), "SubtitleText");
    EXPECT_TRUE(avatar().on_pain && avatar().damage_allowed && avatar().on_head_shot && avatar().on_died);
    EXPECT_EQ(starter()->PauseButton.get(), world().find_path(std::string(kUi) + "PauseButton"));
  }
}

TEST_F(MissionScene, TheHudButtonsReachTheirOperations) {
  load(0, 1, 4);
  press_start();
  frames(2);
  InGameGUI& g = gui();

  // Pause: the HUD goes, the panel comes, time stands still; resume brings it all back.
  ASSERT_TRUE(press(std::string(kUi) + "PauseButton"));
  frames(1);
  EXPECT_EQ(g.Mode, 1);
  EXPECT_EQ(world().time().time_scale, 0.0f);
  EXPECT_TRUE(g.pause_panel->active_in_hierarchy());
  EXPECT_FALSE(active("/PlayerCanvas"));
  g.resume_pressed();
  frames(1);
  EXPECT_EQ(g.Mode, 0);
  EXPECT_EQ(world().time().time_scale, 1.0f);
  EXPECT_TRUE(active(std::string(kUi) + "AutoShootButton"));

  // Auto fire: on by default; the switch turns the crosshair's permission, the picture and
  // the stored choice over together.
  auto* crosshair = g.AutoSHootScript.get();
  ASSERT_TRUE(crosshair->IsAutoShootAllowed);
  ASSERT_TRUE(press(std::string(kUi) + "AutoShootButton"));
  EXPECT_FALSE(crosshair->IsAutoShootAllowed);
  EXPECT_EQ(g.AutoShootImage->sprite, g.OffAutoShootSprite);
  EXPECT_EQ(store.get_int(keys::AutoShoot), 0);
  ASSERT_TRUE(press(std::string(kUi) + "AutoShootButton"));
  EXPECT_TRUE(crosshair->IsAutoShootAllowed);
  EXPECT_EQ(g.AutoShootImage->sprite, g.OnAutoShootSprite);

  // Medic kit at full health: refused with the message, the kit kept.
  const int kits = g.total_medic_packs;
  ASSERT_TRUE(press(std::string(kUi) + "MedicButton"));
  EXPECT_TRUE(active(std::string(kUi) + "MedicMessagePanel"));
  EXPECT_EQ(g.total_medic_packs, kits);
  // Hurt, the kit heals and its count drops on the button.
  avatar().apply_damage(60);
  ASSERT_TRUE(press(std::string(kUi) + "MedicButton"));
  EXPECT_EQ(g.total_medic_packs, kits - 1);
  EXPECT_EQ(g.medi_kit_count->text(), std::to_string(kits - 1));
  EXPECT_FLOAT_EQ(avatar().hit_points, 90.0f);

  // The air strike: one press launches the jet and locks the button; the count drops.
  const int strikes = g.total_air_strikes;
  ASSERT_GE(strikes, 1);
  ASSERT_TRUE(press(std::string(kUi) + "AirStrikeButton"));
  EXPECT_TRUE(g.AirStrikePressed);
  EXPECT_EQ(g.total_air_strikes, strikes - 1);
  EXPECT_EQ(g.air_strike_count->text(), std::to_string(strikes - 1));
  EXPECT_EQ(world().find_all_with_tag("Heli").size(), 1u);
  ASSERT_TRUE(press(std::string(kUi) + "AirStrikeButton"));
  EXPECT_EQ(world().find_all_with_tag("Heli").size(), 1u) << "the lock holds a second press";
}

// The readouts follow the player and the counters follow the mission.
TEST_F(MissionScene, TheHudFollowsThePlayer) {
  load(0, 1, 2);
  press_start();
  frames(2);
  InGameGUI& g = gui();
  EXPECT_EQ(text("/PlayerCanvas/VitalsPanel/HealthText"), "100");
  avatar().apply_damage(35);
  frames(1);
  EXPECT_EQ(text("/PlayerCanvas/VitalsPanel/HealthText"), "65");
  EXPECT_EQ(g.player_health, 65);
  EXPECT_NEAR(world().find_path("/PlayerCanvas/VitalsPanel/HealthBar/Fill")->transform().local_scale().x, 0.65f, 1e-4f);
  EXPECT_GT(world().find_path("/PlayerCanvas/BloodOverlay")->get<engine::ui::Image>()->color.a, 0.3f);

  avatar().report_head_shot();
  EXPECT_TRUE(active("/PlayerCanvas/HeadShot"));

  // The rounds in hand: the row shows the clip and the figure the spare rounds too.
  fps::WeaponRack& rack = *avatar().weapon_rack;
  const auto* gun = rack.current();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(text("/PlayerCanvas/AmmoPanel/AmmoText"),
            std::to_string(gun->bullets_left) + " | " + std::to_string(gun->ammo));

  // A kill shows as it happens.
  world().find_all<AI>().front()->game_object().get<fps::SoldierHealth>()->apply_damage(1e6f,
                                                                                        fps::DamageSource::player());
  frames(2);
  EXPECT_EQ(text("/PlayerCanvas/CountsPanel/KillsText"), "1");
  EXPECT_EQ(text("/PlayerCanvas/CountsPanel/DeathsText"), "0");
  EXPECT_FALSE(g.is_game_ended);
}

// Team deathmatch: the loadout panel opens with the start, keeps the player from harm,
// equips the chosen weapon and shows its button on the HUD.
TEST_F(MissionScene, TheLoadoutPanelProtectsAndEquipsInTeamDeathmatch) {
  load(1, 1, 4);
  press_start();
  frames(2);
  ASSERT_TRUE(active("/LoadOutPanel"));
  ASSERT_TRUE(press("/LoadOutPanel/Card/LoadoutButton2"));
  EXPECT_EQ(store.get_int(keys::SelectedLoadOut), 2);
  EXPECT_TRUE(active("/LoadOutPanel/Card/Loadout2"));
  EXPECT_FALSE(active("/LoadOutPanel/Card/Loadout0"));
  avatar().apply_damage(30);
  EXPECT_FLOAT_EQ(avatar().hit_points, avatar().maximum_hit_points) << "protected while choosing";

  frames(3 * 60 + 2);
  EXPECT_FALSE(active("/LoadOutPanel"));
  EXPECT_EQ(avatar().weapon_rack->current_weapon, 2);
  EXPECT_TRUE(active(std::string(kUi) + "Weapons/WeaponButton2"));
  EXPECT_FALSE(active(std::string(kUi) + "Weapons/WeaponButton0"));
  avatar().apply_damage(30);
  EXPECT_LT(avatar().hit_points, avatar().maximum_hit_points);
  // The weapon button takes the loadout's weapon back in hand.
  avatar().weapon_rack->select_weapon(0);
  ASSERT_TRUE(press(std::string(kUi) + "Weapons/WeaponButton2"));
  EXPECT_EQ(avatar().weapon_rack->current_weapon, 2);
}

// Restart builds the mission again and home goes to the main menu, both through the
// loading card.
TEST_F(MissionScene, LeavingTheMissionLoadsThroughTheLoadingCard) {
  for (const bool home : {false, true}) {
    SCOPED_TRACE(home ? "home" : "restart");
    load(0, 1, 4);
    press_start();
    frames(2);
    const game_starter* before = starter();
    if (home)
      gui().home_btn_pressed();
    else
      gui().restart_btn_pressed();
    frames(1);
    EXPECT_TRUE(active("/LoadingPanel"));
    EXPECT_EQ(world().find_path("/LoadingPanel")->get<loading_text>()->loading_scene, home ? "main_menu" : "1");
    frames(40);
    if (home) {
      EXPECT_EQ(world().active_scene_name(), "main_menu");
      EXPECT_NE(world().find_path("/MainMenu"), nullptr);
      continue;
    }
    EXPECT_EQ(world().active_scene_name(), "1");
    ASSERT_NE(starter(), nullptr);
    EXPECT_NE(starter(), before) << "a new mission";
    EXPECT_TRUE(active("/StartPanel"));
    EXPECT_FALSE(active("/LoadingPanel"));
  }
}

// Each panel says what banner it wants, the house interstitial knows the panels to give
// the banner back to, and START ends the start panel's banner check.
TEST_F(MissionScene, EveryPanelCarriesItsBannerPolicyAndStartEndsTheStartPanelsCheck) {
  load(0, 4, 1);
  struct Case {
    const char* path;
    BANNEROPTION option;
  };
  for (const Case& c : {Case{"/StartPanel", BANNEROPTION::ShowBanner}, Case{"/HudPanels/PausePanel", BANNEROPTION::NoBanner},
                        Case{"/HudPanels/LevelSuccessPanel", BANNEROPTION::ShowBanner},
                        Case{"/HudPanels/LevelFailPanel", BANNEROPTION::ShowBanner},
                        Case{"/HudPanels/RateUsPanel", BANNEROPTION::ShowBanner}}) {
    SCOPED_TRACE(c.path);
    GameObject* panel = world().find_path(c.path);
    ASSERT_NE(panel, nullptr);
    const BannerHandlerScript* h = panel->get<BannerHandlerScript>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->MyBannerOption, c.option);
    EXPECT_NE(h->banner_script.get(), nullptr);
  }
  const Custom_Interstitial& inst = *world().find_path("/HouseAds/HouseInterstitial")->get<Custom_Interstitial>();
  EXPECT_EQ(inst.LevelStartPanel.get(), world().find_path("/StartPanel"));
  EXPECT_EQ(inst.PausePanel.get(), world().find_path("/HudPanels/PausePanel"));
  EXPECT_EQ(inst.VictoryPanel.get(), world().find_path("/HudPanels/LevelSuccessPanel"));
  EXPECT_EQ(inst.FailPanel.get(), world().find_path("/HudPanels/LevelFailPanel"));
  EXPECT_EQ(inst.RateUsPanel.get(), world().find_path("/HudPanels/RateUsPanel"));

  // A start panel that asks for the network's banner checks every 39 frames until START.
  BannerHandlerScript& start = *world().find_path("/StartPanel")->get<BannerHandlerScript>();
  start.MyBannerTypeToShow = BANNERTYPE::InGameBanner;
  start.CanDoCHeck = true;
  start.IsAdmob = true;
  press_start();
  EXPECT_FALSE(start.CanDoCHeck);
}

}  // namespace

