// The front end driven through the console of the real program, as a player would go:
// a fresh data folder asks for consent, the answer is stored, the bar leads to the main
// menu, Play starts the campaign at the unlocked level, the HUD's home button comes back,
// clicks are heard once a press and not at all when muted; a second start on the same
// folder asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/process.h"

namespace {

std::string run(const std::string& data_dir, const std::string& script) {
  test::Process p({RAVELIN_PROGRAM, "--headless", "--seed", "3", "--data-dir", data_dir, "--exec", "-"});
  p.write(script);
  p.close_stdin();
  std::string out = p.read_all_stdout();
  (void)p.read_all_stderr();
  EXPECT_EQ(p.wait(), 0) << out;
  return out;
}

struct ConsoleFlow : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ravelin-frontend-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

constexpr const char* kMenu = "/MainMenu/MenuCanvas/";

TEST_F(ConsoleFlow, FromAFreshFolderToAMissionAndBack) {
  const std::string m = kMenu;
  const std::string script =
      "scene\n"
      "active /BootCanvas/ConsentDialog\n"
      "click /BootCanvas/ConsentDialog/Card/NoButton\n"
      "click /BootCanvas/ConsentDialog/Card/YesButton\n"
      "prefs get PlayerConsent\n"
      "seconds 6\n"
      "scene\n"
      "active " + m + "LanguagesPanel\n"
      "click " + m + "LanguagesPanel/Card/Language1\n"
      "audio clear\n"
      "click " + m + "MainMenuPanel/Corner/SettingsButton\n"
      "click " + m + "SettingsPanel/Card/BackButton\n"
      "audio count ui/click\n"
      "click " + m + "MainMenuPanel/Corner/SettingsButton\n"
      "click " + m + "SettingsPanel/Card/EffectsRow/Toggle\n"
      "click " + m + "SettingsPanel/Card/BackButton\n"
      "audio count ui/click\n"
      "prefs get Sound\n"
      "click " + m + "MainMenuPanel/Corner/SettingsButton\n"
      "click " + m + "SettingsPanel/Card/EffectsRow/Toggle\n"
      "click " + m + "SettingsPanel/Card/BackButton\n"
      "audio count ui/click\n"
      "static set GameManager.ModeNum 1\n"
      "prefs set int levels_unlocked 3\n"
      "click " + m + "MainMenuPanel/Column/PlayButton\n"
      "seconds 2\n"
      "scene\n"
      "static get GameManager.level_no\n"
      "static get GameManager.ModeNum\n"
      "setactive /HudPanels/PausePanel 1\n"
      "click /HudPanels/PausePanel/Card/HomeButton\n"
      "seconds 2\n"
      "scene\n"
      "active " + m + "MainMenuPanel\n";
  EXPECT_EQ(run(dir.string(), script),
            "boot\n"
            "1\n"
            "1\n"
            "0\n"  // the second button finds the dialog gone
            "int 0\n"
            "main_menu\n"
            "1\n"
            "1\n"
            "1\n1\n2\n"        // a click a press
            "1\n1\n1\n3\n"     // settings clicks; muting is silent, and so is everything while muted
            "string yes\n"
            "1\n1\n1\n5\n"     // settings is silent; unmuting clicks once, then the back button
            "1\n"
            "1\n"
            "3\n"
            "0\n"
            "1\n"
            "main_menu\n"
            "1\n");

  // The same folder again: no question, the menu with no input.
  EXPECT_EQ(run(dir.string(), "active /BootCanvas/ConsentDialog\nactive /BootCanvas/LoadingPanel\nseconds 6\nscene\n"),
            "0\n1\nmain_menu\n");
}

// Level selection by its buttons: the second mission is locked at level 5, the first
// shows its levels; a locked level's button is hidden and a button forced onto a level
// above the unlocked one starts nothing; level 3's button starts "1" at level 3 in the
// campaign.
TEST_F(ConsoleFlow, ALevelButtonStartsItsLevelAndNeverALockedOne) {
  const std::string m = kMenu;
  const std::string grid = m + "LevelSelectionPanel/LevelGrid";
  const std::string script =
      "call /Boot preloadingscene.yes_consent 1\n"
      "seconds 6\n"
      "call /MainMenu main_menu_1.language_selection_panel 1\n"
      "prefs set int levels_unlocked 5\n"
      "static set GameManager.ModeNum 1\n"
      "click " + m + "MainMenuPanel/Column/MissionsButton\n"
      "click " + m + "LevelSelectionPanel/MissionTiles/Tiles/Mission2\n"
      "active " + m + "LevelSelectionPanel/MissionTiles/Tiles/Mission2/Locked\n"
      "active " + grid + "\n"
      "click " + m + "LevelSelectionPanel/MissionTiles/Tiles/Mission1\n"
      "get " + grid + " level_next_controller.count\n"
      "get " + grid + "/Pages/Level3 LevelUnlockedHandler.MyLevel\n"
      "active " + grid + "/Pages/Level6\n"
      "active " + grid + "/Pages/Lock6\n"
      "click " + grid + "/Pages/Level6\n"
      "set " + grid + "/Pages/Level1 LevelUnlockedHandler.MyLevel 9\n"
      "click " + grid + "/Pages/Level1\n"
      "seconds 2\n"
      "scene\n"
      "static get GameManager.ModeNum\n"
      "click " + grid + "/Pages/Level3\n"
      "seconds 2\n"
      "scene\n"
      "static get GameManager.level_no\n"
      "static get GameManager.ModeNum\n";
  EXPECT_EQ(run(dir.string(), script),
            "1\n"          // the menu's MISSIONS
            "1\n1\n0\n"    // the locked tile is pressed, stays locked, opens nothing
            "1\n1\n3\n"    // the first mission: page 1, the third button starts level 3
            "0\n1\n0\n"    // level 6 is locked: its button is hidden and cannot be pressed
            "1\n"          // a live button forced onto level 9...
            "main_menu\n"  // ...starts nothing
            "1\n"
            "1\n"
            "1\n"
            "3\n"
            "0\n");
}

// The armory from a scripted run: a weapon bought and its clip upgraded twice reaches the
// player's gun and the clip widget of the next mission; the test-fire takes the chosen
// weapon onto the range and comes back to the menu.
TEST_F(ConsoleFlow, ArmoryPurchasesReachTheMissionAndTheTestFireComesBack) {
  const std::string m = kMenu;
  const std::string a = m + "WeaponSelectionPanel/";
  const std::string rifle = a + "WeaponButton/Weapon2/Actions/";
  const std::string clip = a + "UpgradePanel/Upgrade2/Row_clipsize/";
  const std::string script =
      "click /BootCanvas/ConsentDialog/Card/YesButton\n"
      "seconds 6\n"
      "click " + m + "LanguagesPanel/Card/Language1\n"
      "prefs set int total_coins 600\n"
      "click " + m + "MainMenuPanel/Column/ArmoryButton\n"
      "click " + a + "WeaponButton/NextButton\n"
      "active " + rifle + "Locked\n"
      "click " + rifle + "Owned/SelectButton\n"          // locked: no SELECT to press
      "click " + rifle + "Locked/BuyButton\n"
      "prefs get total_coins\n"
      "prefs get weapons_unlocked_2\n"
      "click " + rifle + "Owned/UpgradeButton\n"
      "click " + clip + "UpgradeButton\n"
      "click " + clip + "UpgradeButton\n"
      "prefs get weapon_2_clipsize\n"
      "prefs get total_coins\n"
      "get " + clip + "Price/PriceText Text.text\n"
      "click " + a + "Header/BackButton\n"               // the upgrade page, then the weapon pages
      "click " + rifle + "Owned/SelectButton\n"
      "prefs get MyWeapon\n"
      "click " + m + "MainMenuPanel/Column/PlayButton\n"
      "seconds 3\n"
      "scene\n"
      "get \"/Player/FpsPlayer/Weapons/Assault Rifle\" GunUnit.bullets_per_clip\n"
      "click /StartPanel/Card/StartButton\n"
      "frames 5\n"
      "get /PlayerCanvas/AmmoPanel/AmmoText Text.text\n"
      "setactive /HudPanels/PausePanel 1\n"
      "click /HudPanels/PausePanel/Card/HomeButton\n"
      "seconds 3\n"
      "scene\n"
      "click " + m + "MainMenuPanel/Column/ArmoryButton\n"
      "click " + rifle + "Owned/TestButton\n"
      "seconds 3\n"
      "scene\n"
      "prefs get test_weapon_no\n"
      "get *WeaponRack WeaponRack.current_weapon\n"
      "get \"/Player/FpsPlayer/Weapons/Assault Rifle\" GunUnit.bullets_left\n"
      "click /TestFire/TestFireCanvas/TopLeft/BackButton\n"
      "seconds 3\n"
      "scene\n"
      "active " + m + "MainMenuPanel\n"
      "prefs get MyWeapon\n";
  EXPECT_EQ(run(dir.string(), script),
            "1\n1\n1\n1\n"
            "1\n"            // the rifle is shown locked
            "0\n"            // with no SELECT to press
            "1\n"
            "int 350\n"      // 600 - 250
            "int 1\n"
            "1\n1\n1\n"
            "int 3\n"
            "int 50\n"       // 350 - 100 - 200
            "320\n"          // the price of level 4
            "1\n1\n"
            "int 2\n"
            "1\n"
            "1\n"
            "40\n"           // the rifle's clip at level 3
            "1\n"
            "40 | 120\n"
            "1\n"
            "main_menu\n"
            "1\n1\n"
            "assult_scene\n"
            "int 2\n"
            "1\n"            // rack slot 1: the rifle
            "40\n"
            "1\n"
            "main_menu\n"
            "1\n"
            "int 2\n");
}

}  // namespace
