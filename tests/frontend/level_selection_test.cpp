// Level and mode selection in the main menu scene: the mission tiles' locks, the paged
// level grid (page shown, highlight, locks, page count, wrap, swipes in reference units
// at any window size), what a level button starts, and that showing the screens is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_pulse.h"
#include "frontend/level_unlocked_handler.h"
#include "frontend/localization.h"
#include "frontend/main_menu_1.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/menu/main_menu_scene.h"
#include "tests/frontend/menu_fixture.h"

using engine::GameObject;
using engine::World;
using engine::prefs::ProfileStore;

namespace {

// Drives the loaded menu scene through button presses, method calls and injected mouse or touch
// input, then reads back what is shown, what has sounded and which level was started. A test first
// stores the highest unlocked level and loads the menu, then goes through the mission tiles to the
// level grid. The tables reuse one world for their rows, so static state such as
// GameManager::level_no and main_menu_1::mission_no carries over from row to row unless it is
// reset. Sounds are compared with a count taken shortly before, since the record keeps growing.
constexpr const char* kPanel = "/MainMenu/MenuCanvas/LevelSelectionPanel/";
constexpr int kUntouched = 777;  // a level number nothing here would start

struct LevelSelection : MenuFixture {
  void SetUp() override {
    MenuFixture::SetUp();
    root = kPanel;
    store.set_int(keys::language_selected, 1);
  }

  // The store is written before the scene is built, so the menu comes up with this value. It can
  // be called repeatedly in one test, and each call loads the menu again.
  void open(int levels_unlocked) {
    store.set_int(keys::levels_unlocked, levels_unlocked);
    load_menu();
  }
  main_menu_1& menu() { return *world.find_path("/MainMenu")->get<main_menu_1>(); }
  level_next_controller& grid() { return *at("LevelGrid")->get<level_next_controller>(); }
  // Without a null backend this returns 0 instead of crashing, so checks that expect a rise then
  // fail as ordinary mismatches. Use differences between two calls, not the absolute count.
  size_t clicks(const char* clip = "ui/click") {
    auto* record = world.service<engine::audio::AudioSystem>().null_backend();
    return record ? record->plays_of(clip) : 0;
  }
  // The level selection from the menu's MISSIONS button, then the mission's tile.
  void open_mission(int mission) {
    menu().CompaignButtonPressed();
    world.step();
    // Missions count from 0 but the tile names from 1, so mission 2 presses Mission3. A failed
    // assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(press("MissionTiles/Tiles/Mission" + std::to_string(mission + 1)));
    world.step();
  }
  std::string level(int slot) { return "LevelGrid/Pages/Level" + std::to_string(slot); }
  std::string lock(int slot) { return "LevelGrid/Pages/Lock" + std::to_string(slot); }
  // The grid as a row of marks per slot: 'H' highlighted button, 'B' button, 'L' lock,
  // '.' nothing; and the levels the buttons start.
  std::string marks() {
    // The string is as long as the grid's own slot count. A shown button is looked at before its
    // lock, so 'L' means the lock is shown and the button is not.
    std::string out;
    for (int i = 1; i <= grid().LevelsInPanel; ++i) {
      if (shown(level(i)))
        out += shown(level(i) + "/Face/Highlight") ? 'H' : 'B';
      else
        out += shown(lock(i)) ? 'L' : '.';
    }
    return out;
  }
  // This number counts within the mission, not along the whole ladder: with 990 unlocked, slot 1
  // on the last page of mission 1 holds 481, while its label reads 495 + 481 = 976.
  int level_of(int slot) { return at(level(slot))->get<LevelUnlockedHandler>()->MyLevel; }
  bool pulsing(int slot) { return at(level(slot))->get<level_pulse>()->is_active_and_enabled(); }

  // A drag of the left mouse button (finger 0) from x0 to x1 window pixels, mid-height.
  void drag(float x0, float x1) {
    auto& input = world.service<engine::input::Input>();
    // The height is read at the time of the drag, so a test that changes the window must do so
    // before calling this.
    const float y = static_cast<float>(world.service<engine::Screen>().height) * 0.5f;
    input.inject_mouse_button(0, true, {x0, y});
    world.step();
    // The pointer covers a quarter of the way per frame, and the fourth move already lands on x1,
    // so the release adds no travel of its own.
    for (int i = 1; i <= 4; ++i) {
      input.inject_mouse_move({x0 + (x1 - x0) * static_cast<float>(i) / 4.0f, y});
      world.step();
    }
    input.inject_mouse_button(0, false, {x1, y});
    world.step();
    world.step();
  }
};

// The page is the mission's highest open level divided by 15, rounded up. With 16 unlocked that is
// page 2, whose first level is (2 - 1) * 15 + 1 = 16; with 990 in mission 1 it is 990 - 495 = 495,
// so page 33 starting at 481.
TEST_F(LevelSelection, TheGridShowsThePageOfTheHighestUnlockedLevel) {
  struct Case {
    int unlocked, mission, page;
    const char* marks;
    int first_level;
  };
  const Case cases[] = {
      {1, 0, 1, "HLLLLLLLLLLLLLL", 1},
      {15, 0, 1, "BBBBBBBBBBBBBBH", 1},
      {16, 0, 2, "HLLLLLLLLLLLLLL", 16},
      {495, 0, 33, "BBBBBBBBBBBBBBH", 481},
      {496, 0, 33, "BBBBBBBBBBBBBBB", 481},  // mission 0 all open, the highest is in mission 1
      {496, 1, 1, "HLLLLLLLLLLLLLL", 1},
      {990, 1, 33, "BBBBBBBBBBBBBBH", 481},
      {1485, 2, 33, "BBBBBBBBBBBBBBH", 481},
      {99999, 2, 33, "BBBBBBBBBBBBBBH", 481},  // beyond the ladder: its last level
      {0, 0, 1, "HLLLLLLLLLLLLLL", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levels_unlocked " + std::to_string(c.unlocked) + ", mission " + std::to_string(c.mission));
    open(c.unlocked);
    open_mission(c.mission);
    ASSERT_TRUE(shown("LevelGrid/Pages"));
    EXPECT_EQ(grid().LevelsInPanel, 15);
    EXPECT_EQ(grid().TotalPanels, 33);
    EXPECT_EQ(grid().count, c.page);
    EXPECT_EQ(marks(), c.marks);
    EXPECT_EQ(level_of(1), c.first_level);
    EXPECT_EQ(at(level(1) + "/Face/Number")->get<engine::ui::Text>()->text(),
              std::to_string(c.mission * 495 + c.first_level))
        << "the number on the whole ladder";
    EXPECT_EQ(at("LevelGrid/Page")->get<engine::ui::Text>()->text(), std::to_string(c.page) + " / 33");
    for (int i = 1; i <= 15; ++i)
      if (shown(level(i))) {
        // The pulse has to go with the highlight. In the row for 496 in mission 0 no button is
        // highlighted, so none may pulse.
        EXPECT_EQ(pulsing(i), shown(level(i) + "/Face/Highlight")) << "slot " << i;
      }
  }
}

// Mission m, counted from 0, opens once level m * 495 + 1 is unlocked: 495 still leaves mission 1
// locked and 496 opens it; 991 opens mission 2.
TEST_F(LevelSelection, MissionTilesOpenFromTheirFirstLevel) {
  struct Case {
    int unlocked;
    const char* open;  // per mission: 'o' open, 'x' locked
  };
  const Case cases[] = {{1, "oxx"},   {494, "oxx"}, {495, "oxx"},  {496, "oox"},
                        {990, "oox"}, {991, "ooo"}, {1485, "ooo"}, {5000, "ooo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("levels_unlocked " + std::to_string(c.unlocked));
    open(c.unlocked);
    menu().CompaignButtonPressed();
    world.step();
    std::string seen;
    for (int m = 1; m <= 3; ++m) {
      const std::string tile = "MissionTiles/Tiles/Mission" + std::to_string(m);
      // Comparing the two flags for inequality demands exactly one of them: a tile showing both
      // faces, or neither, fails.
      EXPECT_NE(shown(tile + "/Open"), shown(tile + "/Locked"));
      seen += shown(tile + "/Open") ? 'o' : 'x';
    }
    EXPECT_EQ(seen, c.open);
    // A locked tile opens nothing and sounds locked; an open one shows its levels.
    const size_t locked = clicks("ui/lock");
    for (int m = 0; m < 3; ++m) {
      menu().MissionSelected(m);
      world.step();
      EXPECT_EQ(shown("LevelGrid"), c.open[m] == 'o') << "mission " << m;
      // A locked tile must leave mission_no alone. Mission 0 is open in every row, so the value 0
      // set below cannot pass for a locked tile having been chosen.
      EXPECT_EQ(main_menu_1::mission_no == m, c.open[m] == 'o');
      if (shown("LevelGrid")) menu().back_of_level_grid();
      // mission_no is static and outlives a reload of the menu, so it is put back before the next
      // tile and the next row.
      main_menu_1::mission_no = 0;
      world.step();
    }
    const size_t locks = static_cast<size_t>(std::count(c.open, c.open + 3, 'x'));
    EXPECT_EQ(clicks("ui/lock"), locked + locks);
  }
}

TEST_F(LevelSelection, PagesWrapAtBothEnds) {
  open(1);
  open_mission(0);
  press("LevelGrid/PrevButton");
  world.step();
  EXPECT_EQ(grid().count, 33);
  EXPECT_EQ(marks(), "LLLLLLLLLLLLLLL");
  // The animation follows the direction of the press, not the page numbers: going from 1 to 33
  // plays "pre", and going from 33 to 1 plays "next".
  EXPECT_EQ(std::string(at("LevelGrid/Pages")->get<engine::anim::Animator>()->current_state_name()), "pre");
  press("LevelGrid/NextButton");
  world.step();
  EXPECT_EQ(grid().count, 1);
  EXPECT_EQ(std::string(at("LevelGrid/Pages")->get<engine::anim::Animator>()->current_state_name()), "next");
  press("LevelGrid/NextButton");
  world.step();
  EXPECT_EQ(grid().count, 2);
}

TEST_F(LevelSelection, ShowingTheScreensIsSilentAndEveryPressClicksOnce) {
  open(20);
  const size_t before = clicks();
  // Shown without a press: the tiles with their locks, the grid with its page.
  world.find_path(kPanel)->set_active(false);
  world.find_path(kPanel)->set_active(true);
  at("LevelGrid")->set_active(true);
  at("LevelGrid")->set_active(false);
  world.step();
  EXPECT_EQ(clicks(), before);
  menu().CompaignButtonPressed();
  world.step();
  press("MissionTiles/Tiles/Mission1");
  press("LevelGrid/NextButton");
  press("LevelGrid/PrevButton");
  world.step();
  // The four are the call to CompaignButtonPressed, the tile, the next button and the previous
  // button.
  EXPECT_EQ(clicks(), before + 4);
}

TEST_F(LevelSelection, OneDragTurnsOnePageWhenItGoesBeyondTheThresholdInReferenceUnits) {
  struct Case {
    int width, height;
    float units;  // the drag's travel in reference units, right to left when positive
    int page;
  };
  const Case cases[] = {
      {1280, 800, 600, 1},  {1280, 800, 610, 2},  {1280, 800, -610, 33},
      {2560, 1600, 600, 1}, {2560, 1600, 610, 2}, {2560, 1600, 500, 1},  // 1000 pixels, 500 units
      {640, 400, 610, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.units));
    // The size is set before the menu is loaded, and the scale factor is read from the canvas
    // afterwards.
    world.service<engine::Screen>().width = c.width;
    world.service<engine::Screen>().height = c.height;
    open(1);
    open_mission(0);
    const float k = at("LevelGrid")->get<engine::ui::RectTransform>()->canvas()->scale_factor();
    const size_t before = clicks();
    const float centre = static_cast<float>(c.width) * 0.5f;
    // The travel is converted to pixels and centred in the window. At 2560x1600 the scale is 2, so
    // 610 units run from 1280 + 610 = 1890 to 1280 - 610 = 670, which is 1220 pixels.
    drag(centre + c.units * k * 0.5f, centre - c.units * k * 0.5f);
    EXPECT_EQ(grid().count, c.page);
    // Every row begins on page 1, so ending there means no turn and therefore no click.
    EXPECT_EQ(clicks(), before + (c.page == 1 ? 0 : 1)) << "one turn, one click";
  }
}

TEST_F(LevelSelection, SwipesBeginAnywhereOnTheGridEvenOnALevelButton) {
  GameManager::level_no = kUntouched;
  open(3);
  open_mission(0);
  // From the first level's button, 700 units to the right: the previous page, no level.
  GameObject* button = at(level(1));
  const engine::Rect r = button->get<engine::ui::RectTransform>()->screen_rect();
  auto& input = world.service<engine::input::Input>();
  const engine::Vec2 from = r.center();
  input.inject_touch(engine::input::InputEventType::TouchDown, 3, from);
  world.step();
  // The touch stays down over two moves, so the turn is tested on one continuing gesture. Moving
  // right goes back a page, which from page 1 wraps to 33.
  input.inject_touch(engine::input::InputEventType::TouchMove, 3, from + engine::Vec2(400, 0));
  world.step();
  input.inject_touch(engine::input::InputEventType::TouchMove, 3, from + engine::Vec2(700, 0));
  world.step();
  input.inject_touch(engine::input::InputEventType::TouchUp, 3, from + engine::Vec2(700, 0));
  world.step();
  EXPECT_EQ(grid().count, 33);
  EXPECT_EQ(world.active_scene_name(), "main_menu");
  EXPECT_EQ(GameManager::level_no, kUntouched) << "the drag cancelled the button's press";
}

TEST_F(LevelSelection, ALevelButtonStartsItsLevelOfTheChosenMissionAndNeverALockedOne) {
  struct Case {
    int unlocked, mission, slot;
    int set_level;  // MyLevel forced on the button (0: as the grid set it)
    int started;    // level_no afterwards, 0 when nothing starts
  };
  // The expected level is the mission's offset plus the level within it: 495 + 3 = 498, and 2 *
  // 495 + 480 + 15 = 1485 for the last slot of page 33. A forced 6 in mission 1 means 501, above
  // the 500 unlocked, and is refused.
  const Case cases[] = {
      {5, 0, 3, 0, 3},   {500, 1, 3, 0, 498}, {1485, 2, 15, 0, 1485},
      {5, 0, 1, 6, 0},   {5, 0, 1, 496, 0},   {500, 1, 1, 6, 0},  // above the unlocked level
      {5, 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levels_unlocked " + std::to_string(c.unlocked) + ", slot " + std::to_string(c.slot));
    GameManager::reset_shared_state();
    // Set to 1 so that a start, which must switch it to 0, can be told from a refusal, which must
    // leave it.
    GameManager::ModeNum = 1;
    GameManager::level_no = kUntouched;
    open(c.unlocked);
    open_mission(c.mission);
    if (c.set_level != 0) at(level(c.slot))->get<LevelUnlockedHandler>()->MyLevel = c.set_level;
    const size_t locked = clicks("ui/lock");
    // The press is expected to succeed in the refused rows as well: the button still reacts, and
    // the refusal shows in the lock sound and the unchanged state.
    EXPECT_TRUE(press(level(c.slot)));
    // The wait ends as soon as scene "1" is active. Refused rows run all 120 frames, which gives a
    // mistaken start time to show itself.
    for (int i = 0; i < 120 && world.active_scene_name() != "1"; ++i) world.step();
    if (c.started) {
      EXPECT_EQ(world.active_scene_name(), "1");
      EXPECT_EQ(GameManager::level_no, c.started);
      EXPECT_EQ(GameManager::ModeNum, 0);
    } else {
      EXPECT_EQ(world.active_scene_name(), "main_menu");
      EXPECT_EQ(GameManager::level_no, kUntouched);
      EXPECT_EQ(GameManager::ModeNum, 1);
      EXPECT_EQ(clicks("ui/lock"), locked + 1);
    }
  }
}

TEST_F(LevelSelection, TheBattleChoiceStartsTheCampaignAtTheUnlockedLevelOrTeamDeathmatch) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    GameManager::reset_shared_state();
    GameManager::level_no = kUntouched;
    open(42);
    menu().CompaignButtonPressed();
    world.step();
    EXPECT_TRUE(press(mode == 0 ? "MissionTiles/Modes/CampaignButton" : "MissionTiles/Modes/TeamButton"));
    for (int i = 0; i < 120 && world.active_scene_name() != "1"; ++i) world.step();
    EXPECT_EQ(world.active_scene_name(), "1");
    EXPECT_EQ(GameManager::ModeNum, mode);
    // The campaign takes its level from the stored progress, while team mode must not write
    // level_no at all.
    EXPECT_EQ(GameManager::level_no, mode == 0 ? 42 : kUntouched);
  }
}

TEST_F(LevelSelection, BackGoesFromTheGridToTheTilesAndFromTheTilesToTheMenu) {
  open(1);
  open_mission(0);
  press("LevelGrid/Header/BackButton");
  world.step();
  EXPECT_TRUE(shown("MissionTiles"));
  EXPECT_FALSE(shown("LevelGrid"));
  press("MissionTiles/Header/BackButton");
  world.step();
  EXPECT_FALSE(world.find_path("/MainMenu/MenuCanvas/LevelSelectionPanel")->active_self());
  EXPECT_TRUE(world.find_path("/MainMenu/MenuCanvas/MainMenuPanel")->active_self());
  // Coming back shows the tiles again, not the grid left open.
  open_mission(0);
  // Called while the grid is still open, without going through back_of_level_grid first, so the
  // next visit has to restore the tiles itself.
  menu().back_of_level_selection_pressed();
  menu().CompaignButtonPressed();
  world.step();
  EXPECT_TRUE(shown("MissionTiles"));
  EXPECT_FALSE(shown("LevelGrid"));
}

}  // namespace
