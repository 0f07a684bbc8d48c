// A mission under fire allocates nothing per frame once it runs: every soldier hunts the
// player and shoots, and the hits reach the blood overlay, the health bar and the counters.
// Nobody dies meanwhile, so no new wave is made.
#include <gtest/gtest.h>

#include "ads/custom_banner_timer.h"
#include "ai/ai.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/scene_list.h"
#include "scenes/service_object.h"
#include "services/ad_network.h"
#include "services/service_settings.h"
#include "tests/support/allocation_counter.h"

namespace {

class MissionUnderFire : public ::testing::Test {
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
  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(MissionUnderFire, FramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  GameManager::ModeNum = 0;
  GameManager::level_no = 30;
  engine::Random::global().seed_with(7);
  engine::World world;
  scenes::register_all(world.scenes());
  ASSERT_TRUE(world.load_scene("1"));
  world.step();
  ASSERT_TRUE(world.find_path("/StartPanel/Card/StartButton")->get<engine::ui::Button>()->press());
  for (int i = 0; i < 30; ++i) world.step();

  auto* avatar = world.find_first<fps::PlayerAvatar>();
  ASSERT_NE(avatar, nullptr);
  // He takes every hit and lives: the frames stay those of a fight, not of a respawn.
  avatar->maximum_hit_points = avatar->hit_points = 1e7f;
  for (AI* ai : world.find_all<AI>()) {
    ai->huntPlayer = true;
    ai->IsAllowToAttack = true;
  }
  // Warm up until the soldiers have closed in: every pool and buffer at its size, and as
  // many of them turning and shooting at once as there will be.
  for (int i = 0; i < 60 * 40; ++i) world.step();
  const float before = avatar->hit_points;
  const int killed = GameManager::soldier_killed;

  EXPECT_EQ(test::count_allocations(600, [&](int) { world.step(); }), 0);
  EXPECT_LT(avatar->hit_points, before) << "the soldiers' shots hit him meanwhile";
  EXPECT_EQ(GameManager::soldier_killed, killed);
  EXPECT_FALSE(world.find_first<InGameGUI>()->is_game_ended);

  // Paused, the pause panel slides in and its backdrop fades in, a fixed step a frame.
  InGameGUI& gui = *world.find_first<InGameGUI>();
  gui.paused_btn_pressed();
  world.step();  // the panel's first frame sets its entrance up
  EXPECT_EQ(test::count_allocations(30, [&](int) { world.step(); }), 0);
  EXPECT_TRUE(gui.pause_panel->active_in_hierarchy());
}

// The main menu over its flying backdrop, with its music playing and the settings applied
// every frame, allocates nothing per frame either.
TEST_F(MissionUnderFire, TheMainMenuAllocatesNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  store.set_int("language_selected", 1);
  engine::World world;
  scenes::register_all(world.scenes());
  ASSERT_TRUE(world.load_scene("main_menu"));
  for (int i = 0; i < 120; ++i) world.step();
  ASSERT_TRUE(world.find_path("/MainMenu/MenuCanvas/MainMenuPanel")->active_in_hierarchy());
  EXPECT_EQ(test::count_allocations(600, [&](int) { world.step(); }), 0);
}

// With the ad layer on, the menu's house banner up and rotating, the coin videos offered
// and the panel's banner check running every 39 frames, a frame still allocates nothing.
TEST_F(MissionUnderFire, TheMainMenuWithItsHouseBannerAllocatesNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  store.set_int("language_selected", 1);
  engine::World world;
  world.service<services::ServiceSettings>().ad_mode = services::AdMode::Auto;
  world.service<services::ServiceSettings>().content_url = "";
  world.service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
  scenes::register_all(world.scenes());
  engine::GameObject* ads = scenes::build_service_object(world);
  ASSERT_NE(ads, nullptr);
  scenes::start_ads(world, *ads);
  world.service<services::AdNetwork>().set_fill_override(1.0f);
  ASSERT_TRUE(world.load_scene("main_menu"));
  // Warm up past a few rotations: every name and icon has been on show once.
  for (int i = 0; i < 60 * 120; ++i) world.step();
  ASSERT_TRUE(world.find_path("/HouseAds/HouseBanner/Strip")->active_in_hierarchy());
  const custom_banner_timer& banner = *world.find_path("/HouseAds/HouseBanner")->get<custom_banner_timer>();
  int shown = banner.rand, changes = 0;
  EXPECT_EQ(test::count_allocations(60 * 13, [&](int) {
              world.step();
              if (banner.rand != shown) ++changes;
              shown = banner.rand;
            }),
            0);
  EXPECT_GE(changes, 1) << "the banner rotated meanwhile";
}

// The armory open, its overlays watching the stored ownership, allocates nothing per frame.
TEST_F(MissionUnderFire, TheArmoryAllocatesNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  store.set_int("language_selected", 1);
  engine::World world;
  scenes::register_all(world.scenes());
  ASSERT_TRUE(world.load_scene("main_menu"));
  world.step();
  ASSERT_TRUE(world.find_path("/MainMenu/MenuCanvas/MainMenuPanel/Column/ArmoryButton")
                  ->get<engine::ui::Button>()
                  ->press());
  for (int i = 0; i < 120; ++i) world.step();
  ASSERT_TRUE(world.find_path("/MainMenu/MenuCanvas/WeaponSelectionPanel")->active_in_hierarchy());
  EXPECT_EQ(test::count_allocations(600, [&](int) { world.step(); }), 0);
}

}  // namespace

