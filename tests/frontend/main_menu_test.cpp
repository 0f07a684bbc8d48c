// The main menu scene: its first panel, the mission it starts (mode and level), the
// settings it stores, the language switch, the exit flow, and the keys and gamepad
// buttons that drive it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/loading_text.h"
#include "frontend/localization.h"
#include "frontend/main_menu_1.h"
#include "frontend/menu_navigator.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/menu/main_menu_scene.h"
#include "tests/frontend/menu_fixture.h"

using engine::GameObject;
using engine::World;
using engine::prefs::ProfileStore;

namespace {


// Adds to the fixture what these tests read back: the menu component, label texts, counted clicks,
// and the frames until a mission is in.
struct MainMenu : MenuFixture {
  void SetUp() override {
    MenuFixture::SetUp();
    // Set after the base SetUp, because that resets the shared state of GameManager1.
    GameManager1::music_volume = 0.5f;
  }

  void open() { load_menu(); }
  // Looked up on each call because open() loads the scene anew, so a reference kept across two
  // open() calls could belong to a menu that is gone. The menu must be loaded: the result of the
  // lookup is not checked.
  main_menu_1& menu() { return *world.find_path("/MainMenu")->get<main_menu_1>(); }
  std::string label(const std::string& path) { return at(path)->get<engine::ui::Text>()->text(); }
  // Frames until the mission stand-in is in; -1 when it never comes.
  int frames_to_mission() {
    // The name is checked before each step, so the result is the number of steps taken: 0 when the
    // mission is already in, at most 119. A failed wait costs 120 steps.
    for (int i = 0; i < 120; ++i) {
      if (world.active_scene_name() == "1") return i;
      world.step();
    }
    return -1;
  }
  size_t clicks() {
    // The count runs over the backend's whole record, so tests compare it with an earlier value
    // and not with zero. Without a null backend it stays 0.
    auto* record = world.service<engine::audio::AudioSystem>().null_backend();
    return record ? record->plays_of("ui/click") : 0;
  }
  // The press and the release each get a step of their own. Injected together before one step, the
  // key would be up again by the time the frame looked at it.
  void key(const char* name) {
    auto& input = world.service<engine::input::Input>();
    input.inject_key(name, true);
    world.step();
    input.inject_key(name, false);
    world.step();
  }
};

TEST_F(MainMenu, TheFirstStartAsksForTheLanguageAndTheNextShowsTheMenu) {
  open();
  EXPECT_EQ(store.get_int(keys::language_selected, -1), 1) << "stored before the player picks";
  EXPECT_TRUE(shown("LanguagesPanel"));
  EXPECT_FALSE(shown("MainMenuPanel"));
  // The same world and store are used again, so the flag written during the first opening is what
  // makes this one skip the language panel.
  open();
  EXPECT_FALSE(shown("LanguagesPanel"));
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_EQ(store.get_int(keys::levels_unlocked), 1) << "written when absent";
  auto& platform = world.service<engine::platform::Platform>();
  EXPECT_EQ(platform.orientation(), engine::platform::ScreenOrientation::AutoRotation);
  EXPECT_TRUE(platform.autorotate().landscape_left && platform.autorotate().landscape_right);
  EXPECT_FALSE(platform.autorotate().portrait || platform.autorotate().portrait_upside_down)
      << "the two landscape orientations only";
  EXPECT_EQ(platform.sleep_timeout(), engine::platform::kNeverSleep);
  EXPECT_EQ(platform.target_frame_rate(), 60);
}

TEST_F(MainMenu, TheNextLevelButtonOpensLevelSelectionOnce) {
  store.set_int(keys::language_selected, 1);
  // A one-time request left in shared state: opening the menu acts on it and clears it, so the
  // second open() shows the main panel again.
  GameManager1::make_weapon_selection = true;
  open();
  EXPECT_TRUE(shown("LevelSelectionPanel"));
  EXPECT_FALSE(shown("MainMenuPanel"));
  EXPECT_FALSE(GameManager1::make_weapon_selection);
  open();
  EXPECT_FALSE(shown("LevelSelectionPanel"));
  EXPECT_TRUE(shown("MainMenuPanel"));
}

// Every way into the campaign plays the campaign, whatever the last mission's mode.
TEST_F(MainMenu, CampaignEntriesResetTheModeAndPlayTheUnlockedLevel) {
  struct Case {
    const char* how;
    int level_pressed;  // for the level buttons
    bool starts;
    int level;
  };
  // With four levels unlocked, 1 to 4 can start. 5 lies just past the end, 0 just before the
  // beginning, and -2 shows that negative numbers are refused too.
  const Case cases[] = {
      {"play", 0, true, 4},      {"campaign card", 0, true, 4}, {"level", 3, true, 3},
      {"level", 4, true, 4},     {"level", 0, false, 0},        {"level", 5, false, 0},
      {"level", -2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.how << " " << c.level_pressed);
    store.set_int(keys::language_selected, 1);
    store.set_int(keys::levels_unlocked, 4);
    open();
    // Set after open(), so these are the values the entry itself finds. 9 is no level of the
    // table, which makes a value left untouched easy to tell from one that was written.
    GameManager::ModeNum = 1;  // back from team deathmatch
    GameManager::level_no = 9;
    if (std::string(c.how) == "play")
      ASSERT_TRUE(press("MainMenuPanel/Column/PlayButton"));
    else if (std::string(c.how) == "campaign card")
      menu().ModeSelected(0);
    else
      menu().level_btn_pressed(c.level_pressed);
    if (!c.starts) {
      EXPECT_EQ(GameManager::ModeNum, 1) << "a refused level changes nothing";
      EXPECT_EQ(GameManager::level_no, 9);
      // A refusal must also hold over time: the full 120 frames pass without the mission scene
      // coming in.
      EXPECT_EQ(frames_to_mission(), -1);
      continue;
    }
    EXPECT_EQ(GameManager::ModeNum, 0);
    EXPECT_EQ(GameManager::level_no, c.level);
    EXPECT_TRUE(world.find_path("/MainMenu/LoadingCanvas/LoadingPanel")->active_self());
    // The lower bound matters as much as the arrival: a direct scene change would be in after a
    // frame or so and would skip the loading panel.
    EXPECT_GT(frames_to_mission(), 15) << "through the loading screen";
  }
}

TEST_F(MainMenu, TeamDeathmatchKeepsTheLevelAndTheMapChoiceKeepsTheMenuObject) {
  store.set_int(keys::language_selected, 1);
  store.set_int(keys::levels_unlocked, 2);
  open();
  ASSERT_TRUE(press("MainMenuPanel/Column/ModesButton"));
  EXPECT_TRUE(shown("MapSelection"));
  ASSERT_TRUE(press("MapSelection/TeamCard/PlayButton"));
  EXPECT_EQ(GameManager::ModeNum, 1);
  EXPECT_GT(frames_to_mission(), 0);

  // The mission scene has taken the menu's place by now, so the menu is loaded again for the
  // second half.
  open();
  ASSERT_TRUE(press("MainMenuPanel/Column/ModesButton"));
  menu().MapSelected(2);
  EXPECT_EQ(GameManager::MapSelected, 2);
  EXPECT_FALSE(shown("MapSelection"));
  // The loading panel hangs under the same object, so switching off the whole menu in place of its
  // map panel would hide the loading screen as well.
  EXPECT_TRUE(world.find_path("/MainMenu")->active_self()) << "only the map panel goes";
  EXPECT_TRUE(world.find_path("/MainMenu/LoadingCanvas/LoadingPanel")->active_in_hierarchy());
  EXPECT_GT(frames_to_mission(), 0);
}

TEST_F(MainMenu, TogglesAndSlidersStoreTheSettings) {
  store.set_int(keys::language_selected, 1);
  open();
  ASSERT_TRUE(press("MainMenuPanel/Corner/SettingsButton"));
  ASSERT_TRUE(shown("SettingsPanel"));
  const std::string music = "SettingsPanel/Card/MusicRow/Toggle";
  ASSERT_TRUE(press(music));
  // The stored text answers "is it muted": "yes" is silent and "no" is audible. The flag in
  // GameManager1 must follow in the same press.
  EXPECT_EQ(store.get_string(keys::Music), "yes") << "the first toggle of a fresh profile mutes";
  EXPECT_TRUE(GameManager1::isMusicMute);
  ASSERT_TRUE(press(music));
  EXPECT_EQ(store.get_string(keys::Music), "no");
  EXPECT_FALSE(GameManager1::isMusicMute);

  // Muting the effects is heard as nothing; unmuting as one click.
  const std::string sound = "SettingsPanel/Card/EffectsRow/Toggle";
  // The setting has to change before the click is played. Muting then silences its own click, and
  // unmuting lets its own be heard; the other order would give one click on muting and none on
  // unmuting.
  size_t before = clicks();
  ASSERT_TRUE(press(sound));
  EXPECT_EQ(store.get_string(keys::Sound), "yes");
  EXPECT_EQ(clicks(), before);
  ASSERT_TRUE(press(sound));
  EXPECT_EQ(clicks(), before + 1);

  auto* slider = at("SettingsPanel/Card/MusicRow/Slider")->get<engine::ui::Slider>();
  // Widened so that 1.7 and -0.5 are within the slider's own range. Keeping the value between 0
  // and 1 is then up to the menu: 1.7 is stored as 1, -0.5 as 0, and 0.25 passes unchanged.
  slider->min_value = -1;
  slider->max_value = 2;
  for (auto [value, stored] : {std::pair{1.7f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
    slider->set_value(value);
    EXPECT_EQ(store.get_float(keys::music_value), stored) << value;
    EXPECT_EQ(GameManager1::music_volume, stored);
  }
}

TEST_F(MainMenu, EveryButtonPressIsOneClick) {
  store.set_int(keys::language_selected, 1);
  open();
  const size_t before = clicks();
  ASSERT_TRUE(press("MainMenuPanel/Corner/SettingsButton"));
  ASSERT_TRUE(press("SettingsPanel/Card/BackButton"));
  ASSERT_TRUE(press("MainMenuPanel/Corner/LanguageButton"));
  ASSERT_TRUE(press("LanguagesPanel/Card/BackButton"));
  EXPECT_EQ(clicks(), before + 4);
  // Each way of being silent is tried alone: first muted with the fixture's volume of 0.5, then
  // unmuted with the volume at 0.
  GameManager1::isSoundMute = true;
  ASSERT_TRUE(press("MainMenuPanel/Corner/SettingsButton"));
  GameManager1::isSoundMute = false;
  GameManager1::sound_volume = 0;
  ASSERT_TRUE(press("SettingsPanel/Card/BackButton"));
  EXPECT_EQ(clicks(), before + 4) << "none while muted or at volume 0";
}

TEST_F(MainMenu, ALanguageSwitchRedrawsTheLabels) {
  store.set_int(keys::language_selected, 1);
  open();
  EXPECT_EQ(label("MainMenuPanel/Column/PlayButton/Label"), "PLAY");
  EXPECT_EQ(label("SettingsPanel/Card/Title"), "SETTINGS");
  ASSERT_TRUE(press("MainMenuPanel/Corner/LanguageButton"));
  ASSERT_TRUE(press("LanguagesPanel/Card/Language4"));
  EXPECT_EQ(store.get_int(keys::language_selected), 4);
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_EQ(label("MainMenuPanel/Column/PlayButton/Label"), "SPIELEN");
  EXPECT_EQ(label("SettingsPanel/Card/Title"), "EINSTELLUNGEN") << "hidden panels too";
  // The level line joins a translated word and a number. In German it reads the same as in
  // English, so it is the Spanish "NIVEL 1" below that proves the line is redrawn.
  EXPECT_EQ(label("MainMenuPanel/Column/LevelText"), "LEVEL 1");
  ASSERT_TRUE(press("MainMenuPanel/Corner/LanguageButton"));
  ASSERT_TRUE(press("LanguagesPanel/Card/Language2"));
  EXPECT_EQ(label("MainMenuPanel/Column/PlayButton/Label"), "JUGAR");
  EXPECT_EQ(label("MainMenuPanel/Column/LevelText"), "NIVEL 1");
  // The next start is in the stored language.
  open();
  EXPECT_EQ(label("MainMenuPanel/Column/PlayButton/Label"), "JUGAR");
}

TEST_F(MainMenu, DecliningToRateQuitsOnlyOnTheWayOut) {
  store.set_int(keys::language_selected, 1);
  // -1 stands for a player who has not answered yet; declining stores 0.
  store.set_int(keys::yes_no_rate_us, -1);
  auto& platform = world.service<engine::platform::Platform>();
  open();
  // Called directly, outside the exit flow: the answer is stored and the main panel comes back,
  // but the program must not quit.
  menu().yes_or_no(0);
  EXPECT_FALSE(platform.quit_requested());
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_EQ(store.get_int(keys::yes_no_rate_us), 0);

  // Back to unanswered, since the 0 just stored is an answer and the question on the way out is
  // for players without one.
  store.set_int(keys::yes_no_rate_us, -1);
  ASSERT_TRUE(press("MainMenuPanel/Corner/ExitButton"));
  EXPECT_TRUE(shown("RateUsPanel"));
  ASSERT_TRUE(press("RateUsPanel/Card/StayButton"));
  EXPECT_TRUE(shown("MainMenuPanel"));
  // Staying has to end the exit flow. If it stayed set, a later "no" to the rating question would
  // close the game from the menu.
  EXPECT_FALSE(menu().in_exit_flow());
  ASSERT_TRUE(press("MainMenuPanel/Corner/ExitButton"));
  ASSERT_TRUE(press("RateUsPanel/Card/QuitButton"));
  EXPECT_TRUE(shown("WantToRate")) << "never asked: asked once on the way out";
  EXPECT_FALSE(platform.quit_requested());
  ASSERT_TRUE(press("WantToRate/Card/NoButton"));
  EXPECT_TRUE(platform.quit_requested());
}

// Escape depends on what is open: it closes a panel, starts the exit flow from the main menu, and
// leaves that flow again. Each press below therefore relies on the panel the one before it left.
TEST_F(MainMenu, EscapeGoesBackAndTheKeysMoveTheFocus) {
  store.set_int(keys::language_selected, 1);
  open();
  ASSERT_TRUE(press("MainMenuPanel/Corner/SettingsButton"));
  key("escape");
  EXPECT_TRUE(shown("MainMenuPanel"));
  EXPECT_FALSE(shown("SettingsPanel"));
  key("escape");
  EXPECT_TRUE(shown("RateUsPanel")) << "on the main menu it opens the exit flow";
  key("escape");
  EXPECT_TRUE(shown("MainMenuPanel"));

  // The store returns to the panel it was opened from.
  ASSERT_TRUE(press("MainMenuPanel/Corner/SettingsButton"));
  // Opened from the settings, so going back must lead there and not to the main panel. The second
  // escape then closes the settings, which puts the focus keys below on the main menu.
  menu().store_open(0);
  EXPECT_TRUE(shown("StorePanel"));
  EXPECT_FALSE(shown("SettingsPanel"));
  key("escape");
  EXPECT_TRUE(shown("SettingsPanel"));
  key("escape");

  key("down");  // the first key shows the focus on the top button
  key("down");
  auto& nav = *world.find_path("/MainMenu/MenuCanvas")->get<MenuNavigator>();
  ASSERT_TRUE(nav.focused);
  EXPECT_EQ(nav.focused->game_object().name(), "MissionsButton");
  EXPECT_TRUE(nav.focus_ring->active_in_hierarchy());
  // The ring is moved under the focused button, so its parent tells which button it marks.
  EXPECT_EQ(nav.focus_ring->parent(), &nav.focused->game_object()) << "the ring sits on the button";
  key("return");
  EXPECT_TRUE(shown("LevelSelectionPanel")) << "down from PLAY is MISSIONS";
  auto& input = world.service<engine::input::Input>();
  // B on the gamepad goes back like escape. It is held for one step and released for the next, as
  // key() does with a key.
  input.inject_gamepad_button(engine::input::GamepadButton::B, true);
  world.step();
  input.inject_gamepad_button(engine::input::GamepadButton::B, false);
  world.step();
  EXPECT_TRUE(shown("MainMenuPanel"));
}

}  // namespace
