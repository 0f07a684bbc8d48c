// The consumables store in a window: in the main menu (its medic-kit packs, the armour
// and the not-enough-coins message) and over a paused mission, opened from the pause
// panel and closed back to it with the game still paused. Each picture goes to the
// "store" folder of the windowed runs and must show something in the element's own
// rectangle, not a flat colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/prefs/profile_store.h"
#include "frontend/localization.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Rect;

class StoreWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    frontend::Localization::instance().reset();
    world.make_current();
    store.set_int(keys::language_selected, 1);
    store.set_int(keys::medic_pack_count, 3);
    store.set_int(keys::air_strike_count, 2);
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    frontend::Localization::instance().reset();
  }
  // The picture, and how much the element's rectangle varies in it (0 for a flat colour).
  float shoot(const std::string& file, const std::string& path) {
    const engine::Image img = capture();
    save(img, test::window_out_dir("store") / file);
    return spread(img, rect_of(path).screen_rect());
  }
  std::string click(const std::string& path) { return run("click " + path); }

  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(StoreWindow, TheStoreInTheMenu) {
  open("main_menu", 40);
  store.set_int(keys::total_coins, 300);
  const std::string m = "/MainMenu/MenuCanvas/";
  ASSERT_EQ(click(m + "MainMenuPanel/Column/StoreButton"), "1\n");
  frames(40);
  EXPECT_GT(shoot("store_menu.png", m + "StorePanel/MedicPage/Pack1"), 0.08f);
  EXPECT_EQ(run("hit " + point(rect_of(m + "StorePanel/MedicPage/Pack1/BuyButton").screen_rect().center())),
            m + "StorePanel/MedicPage/Pack1/BuyButton\n");
  ASSERT_EQ(click(m + "StorePanel/Tabs/Tab3"), "1\n");
  frames(10);
  EXPECT_GT(shoot("store_menu_armour.png", m + "StorePanel/ArmourPage/ArmourCard"), 0.08f);
  ASSERT_EQ(click(m + "StorePanel/Tabs/Tab1"), "1\n");
  ASSERT_EQ(click(m + "StorePanel/MedicPage/Pack2/BuyButton"), "1\n");  // 400 against 300
  frames(10);
  EXPECT_GT(shoot("store_menu_not_enough.png", m + "StorePanel/NotEnoughCoins/Card"), 0.08f);
  ASSERT_EQ(click(m + "StorePanel/NotEnoughCoins/Card/OkButton"), "1\n");
  ASSERT_EQ(click(m + "StorePanel/Header/BackButton"), "1\n");
  frames(5);
  EXPECT_EQ(run("active " + m + "MainMenuPanel"), "1\n");
}

TEST_F(StoreWindow, TheStoreOverAPausedMission) {
  open("1", 20);
  store.set_int(keys::total_coins, 1340);
  ASSERT_EQ(click("/StartPanel/Card/StartButton"), "1\n");
  frames(90);
  ASSERT_EQ(click("/PlayerCanvas/GamePLayUiCanvas/PauseButton"), "1\n");
  frames(5);
  ASSERT_EQ(click("/HudPanels/PausePanel/Card/StoreButton"), "1\n");
  frames(20);
  EXPECT_GT(shoot("store_paused.png", "/HudPanels/StorePanel/MedicPage/Pack0"), 0.08f);
  EXPECT_EQ(run("timescale"), "0\n");
  ASSERT_EQ(click("/HudPanels/StorePanel/Header/BackButton"), "1\n");
  frames(5);
  EXPECT_EQ(run("active /HudPanels/PausePanel"), "1\n");
  EXPECT_EQ(run("timescale"), "0\n");
}

}  // namespace
