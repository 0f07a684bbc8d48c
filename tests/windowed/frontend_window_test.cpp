// The front end in a window, as a player first meets it: the consent question, the
// loading bar, the language choice, the main menu over its backdrop, settings, the exit
// prompt, the menu in German and the mission's start panel in German. Each picture goes
// to the "frontend" folder of the windowed runs and must show something in the panel's
// own rectangle, not a flat colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/prefs/profile_store.h"
#include "frontend/localization.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Rect;

class FrontendWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    frontend::Localization::instance().reset();
    world.make_current();
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    frontend::Localization::instance().reset();
  }
  void shoot(const std::string& file, const std::string& path) {
    engine::Image img = capture();
    save(img, test::window_out_dir("frontend") / file);
    EXPECT_GT(spread(img, rect_of(path).screen_rect()), 0.08f) << file << ": " << path << " looks blank";
  }
  void until_scene(const std::string& name) {
    for (int i = 0; i < 900 && world.active_scene_name() != name; ++i) frames(1);
    ASSERT_EQ(world.active_scene_name(), name);
  }
  std::string click(const std::string& path) { return run("click " + path); }

  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(FrontendWindow, FromTheConsentToAMissionInGerman) {
  open("boot", 40);
  shoot("consent.png", "/BootCanvas/ConsentDialog/Card");
  ASSERT_EQ(click("/BootCanvas/ConsentDialog/Card/YesButton"), "1\n");
  frames(120);
  shoot("loading.png", "/BootCanvas/LoadingPanel/Card");

  until_scene("main_menu");
  frames(40);
  const std::string m = "/MainMenu/MenuCanvas/";
  shoot("language.png", m + "LanguagesPanel/Card");
  ASSERT_EQ(click(m + "LanguagesPanel/Card/Language1"), "1\n");
  frames(30);
  shoot("menu.png", m + "MainMenuPanel/Column");
  // The backdrop: the world drawn to the right of the menu's column, not a flat sky.
  {
    const engine::Image img = capture();
    const float w = static_cast<float>(screen_width()), h = static_cast<float>(screen_height());
    EXPECT_GT(spread(img, Rect(w * 0.55f, h * 0.1f, w * 0.4f, h * 0.7f)), 0.05f) << "the 3D backdrop";
    EXPECT_EQ(run("hit " + point(rect_of(m + "MainMenuPanel/Column/PlayButton").screen_rect().center())),
              m + "MainMenuPanel/Column/PlayButton\n");
  }

  ASSERT_EQ(click(m + "MainMenuPanel/Corner/SettingsButton"), "1\n");
  frames(40);
  shoot("settings.png", m + "SettingsPanel/Card");
  ASSERT_EQ(click(m + "SettingsPanel/Card/BackButton"), "1\n");
  ASSERT_EQ(click(m + "MainMenuPanel/Corner/ExitButton"), "1\n");
  frames(40);
  shoot("exit.png", m + "RateUsPanel/Card");
  ASSERT_EQ(click(m + "RateUsPanel/Card/StayButton"), "1\n");
  ASSERT_EQ(click(m + "MainMenuPanel/Column/ModesButton"), "1\n");
  frames(40);
  shoot("modes.png", m + "MapSelection/CampaignCard");
  ASSERT_EQ(click(m + "MapSelection/Header/BackButton"), "1\n");

  ASSERT_EQ(click(m + "MainMenuPanel/Corner/LanguageButton"), "1\n");
  ASSERT_EQ(click(m + "LanguagesPanel/Card/Language4"), "1\n");
  frames(40);
  EXPECT_EQ(run("get " + m + "MainMenuPanel/Column/PlayButton/Label Text.text"), "SPIELEN\n");
  shoot("menu_de.png", m + "MainMenuPanel/Column");

  ASSERT_EQ(click(m + "MainMenuPanel/Column/PlayButton"), "1\n");
  until_scene("1");
  frames(20);
  EXPECT_EQ(run("get /StartPanel/Card/StartButton/Label Text.text"), "STARTEN\n");
  shoot("mission_de.png", "/StartPanel/Card");
}

// Level selection as a player on level 520 sees it: the mission tiles (the third locked),
// the second mission's grid on its second page with level 520 highlighted, and the page
// after a turn.
TEST_F(FrontendWindow, TheMissionTilesAndTheLevelGrid) {
  store.set_int("levels_unlocked", 520);
  open("boot", 40);
  ASSERT_EQ(click("/BootCanvas/ConsentDialog/Card/YesButton"), "1\n");
  until_scene("main_menu");
  frames(40);
  const std::string m = "/MainMenu/MenuCanvas/";
  const std::string p = m + "LevelSelectionPanel/";
  ASSERT_EQ(click(m + "LanguagesPanel/Card/Language1"), "1\n");
  ASSERT_EQ(click(m + "MainMenuPanel/Column/MissionsButton"), "1\n");
  frames(40);
  shoot("missions.png", p + "MissionTiles/Tiles");
  EXPECT_EQ(run("active " + p + "MissionTiles/Tiles/Mission3/Locked"), "1\n");
  ASSERT_EQ(click(p + "MissionTiles/Tiles/Mission2"), "1\n");
  frames(40);
  shoot("levels.png", p + "LevelGrid/Pages");
  EXPECT_EQ(run("get " + p + "LevelGrid/Pages/Level10/Face/Number Text.text"), "520\n");
  EXPECT_EQ(run("active " + p + "LevelGrid/Pages/Level10/Face/Highlight"), "1\n");
  // A tap where level 516 is drawn lands on its button.
  EXPECT_EQ(run("hit " + point(rect_of(p + "LevelGrid/Pages/Level6").screen_rect().center())),
            p + "LevelGrid/Pages/Level6\n");
  ASSERT_EQ(click(p + "LevelGrid/NextButton"), "1\n");
  frames(40);
  shoot("levels_page3.png", p + "LevelGrid/Pages");
}

// The armory as a player meets it: an owned weapon, a locked one with its price, an
// upgrade page with one stat at its highest level, and the test-fire on the range.
TEST_F(FrontendWindow, TheArmoryItsUpgradesAndTheTestFire) {
  store.set_int("language_selected", 1);
  store.set_int("total_coins", 900);
  store.set_int("weapons_unlocked_2", 1);
  store.set_int("weapon_2_damage", 5);
  open("main_menu", 40);
  const std::string a = "/MainMenu/MenuCanvas/WeaponSelectionPanel/";
  ASSERT_EQ(click("/MainMenu/MenuCanvas/MainMenuPanel/Column/ArmoryButton"), "1\n");
  frames(30);
  shoot("armory_owned.png", a + "WeaponButton/Weapon1/Card");
  ASSERT_EQ(click(a + "WeaponButton/GunButton3"), "1\n");
  frames(10);
  shoot("armory_locked.png", a + "WeaponButton/Weapon3/Actions");
  EXPECT_EQ(run("get " + a + "WeaponButton/Weapon3/Actions/Locked/Price/PriceText Text.text"), "600\n");
  ASSERT_EQ(click(a + "WeaponButton/GunButton2"), "1\n");
  ASSERT_EQ(click(a + "WeaponButton/Weapon2/Actions/Owned/UpgradeButton"), "1\n");
  frames(10);
  shoot("armory_upgrade.png", a + "UpgradePanel/Upgrade2");
  EXPECT_EQ(run("get " + a + "UpgradePanel/Upgrade2/Row_damage/Price/PriceText Text.text"), "UPGRADED\n");
  ASSERT_EQ(click(a + "Header/BackButton"), "1\n");
  ASSERT_EQ(click(a + "WeaponButton/Weapon2/Actions/Owned/TestButton"), "1\n");
  until_scene("assult_scene");
  frames(30);
  {
    // The range drawn around the way home: not a flat colour.
    const engine::Image img = capture();
    save(img, test::window_out_dir("frontend") / "test_fire.png");
    const float w = static_cast<float>(screen_width()), h = static_cast<float>(screen_height());
    EXPECT_GT(spread(img, Rect(w * 0.1f, h * 0.1f, w * 0.8f, h * 0.8f)), 0.05f) << "the range";
  }
  EXPECT_EQ(run("get *WeaponRack WeaponRack.current_weapon"), "1\n") << "the rifle in hand";
  ASSERT_EQ(click("/TestFire/TestFireCanvas/TopLeft/BackButton"), "1\n");
  until_scene("main_menu");
}

}  // namespace
