// The store in a mission, through the console of the real program: out of air strikes,
// the HUD's air-strike button opens the store on its air-strike tab with the game frozen;
// a purchase shows on the HUD's button at once; BACK lets the game run again and the
// button launches a strike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/process.h"

namespace {

struct StoreConsole : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "ravelin-store-console";
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string run(const std::string& script) {
    test::Process p({RAVELIN_PROGRAM, "--headless", "--seed", "3", "--data-dir", dir.string(), "--exec", "-"});
    p.write(script);
    p.close_stdin();
    std::string out = p.read_all_stdout();
    (void)p.read_all_stderr();
    EXPECT_EQ(p.wait(), 0) << out;
    return out;
  }
};

TEST_F(StoreConsole, NoAirStrikesLeftOpensTheStoreFrozenAndAPurchaseShowsOnTheHud) {
  const std::string strike = "/PlayerCanvas/GamePLayUiCanvas/AirStrikeButton";
  const std::string store = "/HudPanels/StorePanel";
  const std::string script =
      "load 1\n"
      "frames 5\n"
      "click /StartPanel/Card/StartButton\n"
      "frames 200\n"
      "prefs set int air_strike_count 0\n"
      "prefs set int total_coins 400\n"
      "call /Mission/StoreItemController store_item_controller.calculate_variable_values\n"
      "get " + strike + "/Count/Text Text.text\n"
      "click " + strike + "\n"
      "frames 1\n"
      "active " + store + "\n"
      "get " + store + " store_selection.active_panel_no\n"
      "active " + store + "/AirStrikePage\n"
      "active " + store + "/MedicPage\n"
      "timescale\n"
      "time\n"
      "frames 30\n"
      "time\n"
      "click " + store + "/AirStrikePage/Pack1/BuyButton\n"
      "prefs get total_coins\n"
      "prefs get air_strike_count\n"
      "get " + strike + "/Count/Text Text.text\n"
      "get /GameManager InGameGUI.total_air_strikes\n"
      "click " + store + "/Header/BackButton\n"
      "frames 1\n"
      "active " + store + "\n"
      "timescale\n"
      "click " + strike + "\n"
      "frames 1\n"
      "active " + store + "\n"
      "get /GameManager InGameGUI.AirStrikePressed\n";
  EXPECT_EQ(run(script),
            "1\n"        // started
            "0\n"        // no strikes on the button
            "1\n"        // the strike button pressed
            "1\n"        // the store is open
            "2\n"        // on the air-strike tab
            "1\n0\n"     // its page, not the medic kits'
            "0\n"        // frozen: the game's clock stands still for 30 frames
            "3.35\n"
            "3.35\n"
            "1\n"
            "int 75\n"   // 3 strikes for 325
            "int 3\n"
            "3\n"        // on the HUD's button at once
            "3\n"
            "1\n"        // BACK
            "0\n"        // the store is closed
            "1\n"        // and the game runs again
            "1\n"
            "0\n"        // a strike now launches instead of opening the store
            "true\n");
}

}  // namespace
