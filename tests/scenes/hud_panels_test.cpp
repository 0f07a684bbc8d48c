// The pause and end panels of the mission HUD, built in both modes onto the HUD controller
// of a small world: every panel and text the controller needs is there and hidden, each
// button reaches its operation, the store returns where it was opened from,
// and what the tally writes fits its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "frontend/store_selection.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/mission1/hud_panels.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::ui::Button;
using engine::ui::Text;
using scenes::mission1::HudPanels;

// Counts the click sounds the HUD asks the main camera for.
class ClickRecorder : public engine::Behaviour {
 public:
  int clicks = 0;
  void Click() { ++clicks; }
  // The tests never call Click themselves. The method is registered by its name, and the count
  // shows whether the HUD reached it.
  static void reflect(engine::Reflect<ClickRecorder>& r) {
    r.name("ClickRecorder");
    r.method("Click", &ClickRecorder::Click);
  }
};

// Stands where the loading screen goes: remembers what it was asked to load.
class LoadingRecorder : public engine::Behaviour {
 public:
  // Kept in the order of the calls, so the tests can check which button asked for what. "reload"
  // marks the call without a scene name.
  std::vector<std::string> requests;
  void start_loading_loaded() { requests.emplace_back("reload"); }
  void start_loading(std::string scene) { requests.push_back(scene); }
  static void reflect(engine::Reflect<LoadingRecorder>& r) {
    r.name("LoadingRecorder");
    r.method("start_loading_loaded", &LoadingRecorder::start_loading_loaded);
    r.method("start_loading", &LoadingRecorder::start_loading);
  }
};

// The parameter is the mode: true for team deathmatch, false for the campaign. A TEST_P on this
// class runs once for each.
class HudPanelsTest : public ::testing::TestWithParam<bool> {
 protected:
  // The managers keep their state in statics that outlive a world, so it is reset before a test
  // builds its own. The fixed seed makes random draws the same on every run.
  void SetUp() override {
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    engine::prefs::ProfileStore::set_current(&store_);
    engine::Random::global().seed_with(7);
  }
  // The store is a member of the fixture and dies with it, so the global pointer is cleared first
  // and cannot dangle.
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }

  // Mode and level are set before the components are added, so a component finds them in place
  // from its creation. The default level 4 is what the stars test counts on; other tests pass
  // their own.
  void build(bool tdm, int level = 4) {
    GameManager::ModeNum = tdm ? 1 : 0;
    GameManager::level_no = level;
    // Lives until the function returns, so the objects and the references between them are made
    // inside one batch.
    engine::World::Batch batch(w_);
    GameObject& camera = w_.create_object("MainCamera");
    camera.set_tag("MainCamera");
    clicks_ = &camera.add<ClickRecorder>();
    GameObject& manager = w_.create_object("GameManager");
    manager.add<GameManager>();
    gui_ = &manager.add<InGameGUI>();
    GameObject& loading = w_.create_object("Loading");
    loading_ = &loading.add<LoadingRecorder>();
    // Starts hidden, so a test can tell from its active state that a button opened the loading
    // screen.
    loading.set_active(false);
    gui_->loading_obj = loading;
    gameplay_ = &w_.create_object("GamePlay");
    gui_->ingame_penel = gameplay_;
    GameObject& canvas = w_.create_object("PanelsCanvas");
    canvas.add<engine::ui::Canvas>().sort_order = 10;
    panels_ = scenes::mission1::build_hud_panels(w_, canvas, *gui_, tdm);
  }

  // Looks up a path below the panels' canvas. A wrong path is recorded as a failure and the canvas
  // is returned in its place, so the reference stays valid and the test can go on.
  GameObject& at(const std::string& path) {
    GameObject* o = w_.find_path("/PanelsCanvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *w_.find_path("/PanelsCanvas");
  }
  // Presses a button as a player would; it must be on screen and live.
  void press(const std::string& path) {
    // An ASSERT here ends only this helper. The calling test carries on with its next line, with
    // the failure already recorded.
    Button* b = at(path).get<Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->press()) << path << " is not pressable";
  }
  // An empty reference counts as not shown. A panel that is active itself but lies under a hidden
  // parent is not shown either, which is why the tests use `active_self` where only the panel's
  // own switch matters.
  static bool shown(const ObjectRef& o) { return o && o->active_in_hierarchy(); }
  // The default of -99 tells a key that was never written from a stored 0, which is a real answer
  // to the rating question.
  int prefs_int(const char* key) { return store_.get_int(key, -99); }

  // Declared before the world and therefore destroyed after it.
  engine::prefs::ProfileStore store_{":memory:"};
  engine::World w_;
  // These pointers are null until `build` runs. They point into objects that the world owns, so
  // they are not freed here.
  InGameGUI* gui_ = nullptr;
  ClickRecorder* clicks_ = nullptr;
  LoadingRecorder* loading_ = nullptr;
  GameObject* gameplay_ = nullptr;
  HudPanels panels_;
};

// ---- What the controller is given ----

TEST_P(HudPanelsTest, EveryPanelAndTextIsSetAndStartsHidden) {
  const bool tdm = GetParam();
  build(tdm);
  w_.step();
  // The names are paired with the references so that a failure inside the loop says which panel it
  // was.
  const std::vector<std::pair<const char*, ObjectRef>> panels{
      {"pause_panel", gui_->pause_panel},           {"level_success_panel", gui_->level_success_panel},
      {"level_fail_panel", gui_->level_fail_panel}, {"store_panel", gui_->store_panel},
      {"scrath_panel", gui_->scrath_panel},         {"want_to_rate", gui_->want_to_rate},
      {"rate_us_panel", gui_->rate_us_panel},       {"share_us_panel", gui_->share_us_panel},
      {"share_added_coins", gui_->share_added_coins}, {"doubled_panel", gui_->doubled_panel},
      {"reward_panel", gui_->reward_panel},         {"not_enough_panel", gui_->not_enough_panel}};
  for (const auto& [name, panel] : panels) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->active_in_hierarchy());
    EXPECT_EQ(panel->parent(), w_.find_path("/PanelsCanvas")) << "one full-screen layer each";
  }
  EXPECT_EQ(gui_->ingame_penel, ObjectRef(gameplay_)) << "the gameplay group is left as the scene set it";
  // Thumb-sized: every button at least 64 units tall.
  std::vector<Button*> buttons;
  // The panels are hidden at this point, so the search has to include inactive objects. Without
  // the check for an empty list, a search that found nothing would let the loop below pass
  // unnoticed.
  w_.find_path("/PanelsCanvas")->get_all_in_children<Button>(buttons, true);
  ASSERT_FALSE(buttons.empty());
  for (Button* b : buttons)
    EXPECT_GE(b->game_object().get<engine::ui::RectTransform>()->rect().height, 64.0f) << b->game_object().name();
  EXPECT_NE(gui_->store_panel->get<store_selection>(), nullptr);

  const GameObject* success = gui_->level_success_panel.get();
  ASSERT_TRUE(gui_->game_end_total_coins && gui_->game_end_enimies_killed_count);
  EXPECT_TRUE(gui_->game_end_total_coins->game_object().is_child_of(*success));
  EXPECT_TRUE(gui_->game_end_enimies_killed_count->game_object().is_child_of(*success));
  ASSERT_TRUE(gui_->double_coins_text);
  EXPECT_TRUE(gui_->double_coins_text->game_object().is_child_of(*gui_->doubled_panel));
  // The button is built and visible to the controller but switched off, so `press` on it returns
  // false; the success panel test relies on that.
  ASSERT_NE(panels_.double_coins_button, nullptr);
  EXPECT_FALSE(panels_.double_coins_button->interactable) << "no rewarded video to offer yet";

  // In the campaign the team fields must stay unset and the lists empty. The checks after this
  // block dereference them, so the campaign case returns here.
  if (!tdm) {
    EXPECT_FALSE(gui_->TdmSuccessPanel) << "the campaign has no scoreboard";
    EXPECT_TRUE(gui_->TextsForFillingUp.empty() && gui_->CharShowTexts.empty());
    return;
  }
  // Being a child of the success panel means these objects appear and vanish with it, without
  // being switched one by one.
  for (const ObjectRef& o : {gui_->TdmSuccessPanel, gui_->CharShowPanel, gui_->VictoryPanelAfterCharShow,
                             gui_->VictoryText, gui_->VictoryText2, gui_->DefeatText, gui_->DefeatText2}) {
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->is_child_of(*success)) << o->name() << ": the team result is the success panel's content";
  }
  for (const ObjectRef& o : {gui_->VictoryText, gui_->VictoryText2, gui_->DefeatText, gui_->DefeatText2})
    EXPECT_FALSE(o->active_self()) << o->name() << " waits for the outcome";
  EXPECT_EQ(gui_->VictoryText->get<Text>()->text(), "VICTORY");
  EXPECT_EQ(gui_->VictoryText2->get<Text>()->text(), "YOUR TEAM WINS");
  EXPECT_EQ(gui_->DefeatText->get<Text>()->text(), "DEFEAT");
  EXPECT_EQ(gui_->DefeatText2->get<Text>()->text(), "THE ENEMY TEAM WINS");
  // The sizes are asserted before the loops, because a loop over an empty list would check
  // nothing.
  ASSERT_EQ(gui_->TextsForFillingUp.size(), 8u);
  ASSERT_EQ(gui_->CharShowTexts.size(), 4u);
  for (const auto& t : gui_->TextsForFillingUp) {
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->game_object().is_child_of(*gui_->VictoryPanelAfterCharShow));
  }
  for (const auto& t : gui_->CharShowTexts) {
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->game_object().is_child_of(*gui_->CharShowPanel));
  }
  ASSERT_TRUE(gui_->PlayerDeaths && gui_->EnemyDeaths);
  EXPECT_TRUE(gui_->PlayerDeaths->game_object().is_child_of(*gui_->VictoryPanelAfterCharShow));
  EXPECT_TRUE(gui_->EnemyDeaths->game_object().is_child_of(*gui_->VictoryPanelAfterCharShow));
}

// ---- Buttons ----

TEST_P(HudPanelsTest, PauseButtonsResumeOrLeave) {
  build(GetParam());
  w_.step();
  // Calls the controller directly, as the pause button is not among these panels. The step
  // afterwards is needed because a new time scale reaches `time()` only with the next frame.
  gui_->paused_btn_pressed();
  w_.step();
  ASSERT_EQ(w_.time().time_scale, 0.0f);
  press("PausePanel/Card/ResumeButton");
  // No frame has run since the press, so the pending value is read; `time()` would still give 0.
  EXPECT_EQ(w_.pending_time_scale(), 1.0f);
  EXPECT_EQ(gui_->Mode, 0);
  EXPECT_FALSE(gui_->pause_panel->active_self());

  // The pause panel is opened again before each press, because `press` fails on a button that is
  // not on screen and Resume has just closed the panel.
  gui_->paused_btn_pressed();
  press("PausePanel/Card/RestartButton");
  gui_->paused_btn_pressed();
  press("PausePanel/Card/HomeButton");
  // Restart asks for a reload without a scene name, and Home loads "main_menu" by name. The order
  // of the list is the order of the two presses.
  EXPECT_EQ(loading_->requests, (std::vector<std::string>{"reload", "main_menu"}));
  EXPECT_TRUE(gui_->loading_obj->active_self());
  EXPECT_EQ(w_.pending_time_scale(), 1.0f);
}

TEST_P(HudPanelsTest, SuccessPanelButtonsGoOnRestartLeaveAndShare) {
  const bool tdm = GetParam();
  build(tdm, 6);
  w_.step();
  // The panel is switched on by hand, so the buttons are tested without ending a mission and
  // waiting for its result.
  gui_->level_success_panel->set_active(true);
  std::string card = "LevelSuccessPanel/CampaignResult/";
  // The team result has two pages with the buttons on the second. The first is put in front here,
  // and Continue must swap them before the rest can be pressed.
  if (tdm) {
    gui_->CharShowPanel->set_active(true);
    gui_->VictoryPanelAfterCharShow->set_active(false);
    press("LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/ContinueButton");
    EXPECT_FALSE(gui_->CharShowPanel->active_self());
    EXPECT_TRUE(shown(gui_->VictoryPanelAfterCharShow));
    card = "LevelSuccessPanel/TdmSuccessPanel/VictoryPanelAfterCharShow/";
  }
  EXPECT_FALSE(at(card + "DoubleCoinsButton").get<Button>()->press());

  // Taken as a baseline, since the Continue press in team mode may already have clicked.
  const int clicks = clicks_->clicks;
  press(card + "ShareButton");
  EXPECT_EQ(clicks_->clicks, clicks + 1) << "simple_share clicks even without a share plug-in";
  press(card + "RestartButton");
  press(card + "HomeButton");
  press(card + "NextButton");
  // Next and Home both load "main_menu". What sets Next apart is the level going from 6 to 7 and
  // the flag that asks for the weapon selection.
  EXPECT_EQ(GameManager::level_no, 7);
  EXPECT_TRUE(GameManager1::make_weapon_selection);
  EXPECT_EQ(loading_->requests, (std::vector<std::string>{"reload", "main_menu", "main_menu"}));
}

TEST_P(HudPanelsTest, FailPanelBuyOpensTheStoreWhichReturnsToIt) {
  build(GetParam());
  w_.step();
  gui_->level_fail_panel->set_active(true);
  press("LevelFailPanel/Card/Supplies/BuyButton");
  EXPECT_FALSE(gui_->level_fail_panel->active_self());
  ASSERT_TRUE(shown(gui_->store_panel));
  // The store keeps the panel it was opened from, and its Back button uses that to decide what to
  // show again.
  EXPECT_EQ(gui_->store_panel->get<store_selection>()->prev_panel, gui_->level_fail_panel);

  press("StorePanel/Header/BackButton");
  EXPECT_FALSE(gui_->store_panel->active_self());
  EXPECT_TRUE(shown(gui_->level_fail_panel));

  // These presses succeed only because Back made the fail panel active again.
  press("LevelFailPanel/Card/RestartButton");
  press("LevelFailPanel/Card/HomeButton");
  EXPECT_EQ(loading_->requests, (std::vector<std::string>{"reload", "main_menu"}));
}

// Built on level 6, a level on which a yes goes on to the rating card. Both answers are checked in
// one world, so the second must overwrite the first: 0 and then 1.
TEST_P(HudPanelsTest, RatingQuestionRemembersTheAnswer) {
  build(GetParam(), 6);
  w_.step();
  auto open = [](const ObjectRef& o) { o->set_active(true); };

  open(gui_->want_to_rate);
  press("WantToRate/Card/NoButton");
  EXPECT_EQ(prefs_int(keys::yes_no_rate_us), 0);
  EXPECT_FALSE(gui_->want_to_rate->active_self());
  // Opened again because the No button closed it.
  open(gui_->want_to_rate);
  press("WantToRate/Card/YesButton");
  EXPECT_EQ(prefs_int(keys::yes_no_rate_us), 1);
  EXPECT_FALSE(gui_->want_to_rate->active_self());
  EXPECT_TRUE(shown(gui_->rate_us_panel)) << "a yes on a rating level opens the rating card";
}

TEST_P(HudPanelsTest, RateShareAndRewardDialogs) {
  build(GetParam(), 6);
  w_.step();
  auto open = [](const ObjectRef& o) { o->set_active(true); };

  open(gui_->rate_us_panel);
  press("RateUsPanel/Card/RateButton");
  EXPECT_EQ(prefs_int(keys::rate_us_pressed), 1);
  press("RateUsPanel/Card/CloseButton");
  EXPECT_FALSE(gui_->rate_us_panel->active_self());

  // A known balance, so the reward for sharing can be read off: 50 becomes 150.
  store_.set_int(keys::total_coins, 50);
  open(gui_->share_us_panel);
  press("ShareUsPanel/Card/ShareButton");
  EXPECT_EQ(prefs_int(keys::share_us_propmt), 1);
  EXPECT_EQ(prefs_int(keys::total_coins), 150);
  EXPECT_FALSE(gui_->share_us_panel->active_self());
  ASSERT_TRUE(shown(gui_->share_added_coins));
  press("ShareAddedCoins/Card/OkButton");
  EXPECT_FALSE(gui_->share_added_coins->active_self());
  // The card is opened a second time because sharing closed it, and its close button has to be
  // tested as well.
  open(gui_->share_us_panel);
  press("ShareUsPanel/Card/CloseButton");
  EXPECT_FALSE(gui_->share_us_panel->active_self());

  open(gui_->doubled_panel);
  press("DoubledPanel/Card/OkButton");
  EXPECT_FALSE(gui_->doubled_panel->active_self());

  open(gui_->not_enough_panel);
  press("NotEnoughPanel/Card/OkButton");
  EXPECT_FALSE(gui_->not_enough_panel->active_self());

  // Both dialogs are open together here. OK on the reward must close the two of them, as a "not
  // enough" card left active would stay up beside the store.
  open(gui_->reward_panel);
  open(gui_->not_enough_panel);
  press("RewardPanel/Card/OkButton");
  EXPECT_FALSE(gui_->reward_panel->active_self());
  EXPECT_FALSE(gui_->not_enough_panel->active_self());
  EXPECT_TRUE(shown(gui_->store_panel)) << "the reward leads to the store";
}

// ---- The store ----

TEST_P(HudPanelsTest, StoreOpenedFromTheGameplayShowsItsPageFreezesAndReturns) {
  build(GetParam());
  GameObject& player = w_.create_object("FpsPlayer");
  player.set_tag("Player");
  w_.step();
  // One press on a supply button with the stock set so that the pressed item has run out.
  struct Case {
    int air_strikes, medic_kits;
    bool air_strike_button;
    const char* page;
  };
  // With 0 air strikes and 3 medic kits, the air strike button opens the air strike page. With 2
  // and 0, the medic button opens the medic page. The other item is in stock in both cases, so the
  // page must follow the button pressed.
  for (const Case& c : {Case{0, 3, true, "StorePanel/AirStrikePage"}, Case{2, 0, false, "StorePanel/MedicPage"}}) {
    SCOPED_TRACE(c.page);
    gui_->total_air_strikes = c.air_strikes;
    gui_->total_medic_packs = c.medic_kits;
    if (c.air_strike_button)
      gui_->air_strike_pressed();
    else
      gui_->medi_kit_pressed();
    ASSERT_TRUE(shown(gui_->store_panel));
    EXPECT_TRUE(at(c.page).active_self());
    EXPECT_EQ(gui_->store_panel->get<store_selection>()->prev_panel, ObjectRef(gameplay_));
    w_.step();
    EXPECT_EQ(w_.time().time_scale, 0.0f) << "the mission waits while the store is open";

    gameplay_->set_active(false);  // whatever hid it meanwhile, BACK brings it back
    press("StorePanel/Header/BackButton");
    EXPECT_FALSE(gui_->store_panel->active_self());
    EXPECT_TRUE(gameplay_->active_self());
    // The frame applies the restored time scale, and the next case then starts from a running
    // mission.
    w_.step();
    EXPECT_EQ(w_.time().time_scale, 1.0f);
  }
}

TEST_P(HudPanelsTest, TheStoreClosedOverThePausePanelLeavesTheGamePaused) {
  build(GetParam());
  w_.create_object("FpsPlayer").set_tag("Player");
  w_.step();
  gui_->paused_btn_pressed();
  w_.step();
  ASSERT_EQ(w_.time().time_scale, 0.0f);
  // The store replaces the pause panel on screen and opens on the medic page when no supply was
  // asked for.
  press("PausePanel/Card/StoreButton");
  EXPECT_FALSE(gui_->pause_panel->active_self());
  ASSERT_TRUE(shown(gui_->store_panel));
  EXPECT_TRUE(at("StorePanel/MedicPage").active_self());
  w_.step();
  press("StorePanel/Header/BackButton");
  EXPECT_TRUE(shown(gui_->pause_panel));
  // A step is needed before the check. Without it a wrong time scale requested by Back would still
  // be pending and go unseen.
  w_.step();
  EXPECT_EQ(w_.time().time_scale, 0.0f) << "still paused under the pause panel";
  press("PausePanel/Card/ResumeButton");
  w_.step();
  EXPECT_EQ(w_.time().time_scale, 1.0f);
}

TEST_P(HudPanelsTest, StoreOverAnEndedMissionLeavesTheTimeScaleAlone) {
  build(GetParam());
  w_.step();
  // A value that is neither 0 nor 1 shows both possible mistakes: a freeze left behind by the
  // store and a reset to normal speed.
  w_.set_time_scale(0.5f);
  w_.step();
  gui_->level_fail_panel->set_active(true);
  // Opens the store from the fail panel, as its buy button does. No frame runs between opening and
  // closing, so only the time scale left at the end is checked.
  gui_->buy_button_pressed();
  press("StorePanel/Header/BackButton");
  w_.step();
  EXPECT_EQ(w_.time().time_scale, 0.5f);
}

// ---- Fit ----

// Every glyph of every text inside its own rectangle, none dropped.
void expect_texts_fit(const GameObject& root) {
  // Hidden texts are included, so a panel does not have to be opened to be measured.
  std::vector<Text*> texts;
  root.get_all_in_children<Text>(texts, true);
  for (Text* t : texts) {
    SCOPED_TRACE(t->game_object().name() + " \"" + t->text() + "\"");
    engine::ui::Layout layout;
    ASSERT_TRUE(engine::ui::compute_layout(t->game_object(), layout));
    const engine::ui::TextLayout* tl = t->current_layout(layout);
    ASSERT_NE(tl, nullptr) << "no font";
    size_t visible = 0;
    // `next_codepoint` moves `i` on, so the loop has no increment of its own and a character of
    // several bytes counts once. Spaces and line breaks draw nothing: "YOUR TEAM WINS" has 14
    // characters and needs 12 quads.
    for (size_t i = 0; i < t->text().size();) {
      const uint32_t cp = engine::ui::next_codepoint(t->text(), i);
      visible += cp != ' ' && cp != '\n' ? 1 : 0;
    }
    EXPECT_EQ(tl->quads.size(), visible) << "lines were cut off";
    // Some letters' ink starts a little before the pen (J, Y); that much may overhang.
    const float w = layout.rect.width, h = layout.rect.height, slack = 0.12f * static_cast<float>(t->font_size);
    // Quads are measured from the corner of the text's own rectangle, so the range is 0 to width
    // and 0 to height. At font size 20 the slack on each side is 2.4 units.
    for (const engine::ui::GlyphQuad& q : tl->quads) {
      EXPECT_GE(q.rect.x, -slack);
      EXPECT_LE(q.rect.x + q.rect.width, w + slack);
      EXPECT_GE(q.rect.y, -slack);
      EXPECT_LE(q.rect.y + q.rect.height, h + slack);
    }
    if (t->font_size < 16) ADD_FAILURE() << "type too small to read on a phone";
  }
}

// Every element inside the card it belongs to, every card on the screen.
void expect_inside(const GameObject& panel) {
  const auto* screen = panel.get<engine::ui::RectTransform>();
  const engine::Rect outer = screen->screen_rect();
  // The direct children of a panel are taken as its cards. Each must lie within the panel with no
  // tolerance, since the panel stands for the whole screen.
  for (GameObject* card : panel.children()) {
    const engine::Rect c = card->get<engine::ui::RectTransform>()->screen_rect();
    SCOPED_TRACE(panel.name() + "/" + card->name());
    EXPECT_TRUE(c.x >= outer.x && c.y >= outer.y && c.x + c.width <= outer.x + outer.width &&
                c.y + c.height <= outer.y + outer.height);
    std::vector<engine::ui::RectTransform*> parts;
    card->get_all_in_children<engine::ui::RectTransform>(parts, true);
    // Parts at any depth are compared with the card and not with their direct parent. Half a unit
    // is allowed for rounding: in a card from 100 to 500, a part may reach from 99.5 to 500.5.
    for (engine::ui::RectTransform* p : parts) {
      const engine::Rect r = p->screen_rect();
      EXPECT_TRUE(r.x >= c.x - 0.5f && r.y >= c.y - 0.5f && r.x + r.width <= c.x + c.width + 0.5f &&
                  r.y + r.height <= c.y + c.height + 0.5f)
          << p->game_object().name() << " sticks out";
    }
  }
}

TEST_P(HudPanelsTest, WhatTheTallyWritesFitsOnLandscapeScreens) {
  const bool tdm = GetParam();
  build(tdm, 120);
  w_.step();
  // A long career and a big mission: six-figure balances, three-digit kill counts.
  store_.set_int(keys::total_coins, 9'999'999);
  store_.set_int(keys::levels_unlocked, 120);
  // Set after `build` and its first frame, just before the mission ends, so nothing in between can
  // change the counts that the tally reads. The campaign takes a far larger number than a team
  // match.
  GameManager::soldier_killed = tdm ? 40 : 1500;
  GameManager::head_shot_count = 400;
  GameManager::player_killed = 39;
  GameManager::SoldiersKilledByPlayerTDM = 1;
  gui_->game_is_ended(true);
  // The panel comes up some frames after the end of the mission. The limit of 600 frames turns a
  // panel that never shows into a failed assertion instead of an endless loop.
  for (int i = 0; i < 600 && !shown(gui_->level_success_panel); ++i) w_.step();
  ASSERT_TRUE(shown(gui_->level_success_panel));
  EXPECT_TRUE((tdm ? panels_.tdm_success_panel : panels_.campaign_result)->active_in_hierarchy());
  if (tdm) {
    EXPECT_TRUE(shown(gui_->VictoryText) && shown(gui_->VictoryText2));
    EXPECT_FALSE(shown(gui_->DefeatText) || shown(gui_->DefeatText2));
    EXPECT_TRUE(shown(gui_->CharShowPanel));
    press("LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/ContinueButton");
  }
  gui_->reward_video_add_coins();  // the doubled reward, as the video flow would pay it
  if (!tdm) {
    EXPECT_GT(gui_->total_coins, 100'000);
  }
  // The payout changes the total after the tally was written, so the text must have been refreshed
  // with it.
  EXPECT_EQ(gui_->game_end_total_coins->text(), std::to_string(gui_->total_coins));

  // Width to height runs from 1.33 (1024x768) through 1.6 and 1.78 to 2.22 (2400x1080), so both a
  // squarish tablet and a long phone are covered.
  for (engine::Vec2 screen : {engine::Vec2(1280, 800), engine::Vec2(1920, 1080), engine::Vec2(1024, 768),
                              engine::Vec2(2400, 1080)}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    // Changes the world's own screen size through the reference. No frame is stepped afterwards,
    // so the checks below count on rectangles being worked out from the current size when they are
    // asked for.
    auto& s = w_.service<engine::Screen>();
    s.width = static_cast<int>(screen.x);
    s.height = static_cast<int>(screen.y);
    for (GameObject* panel : w_.find_path("/PanelsCanvas")->children()) {
      SCOPED_TRACE(panel->name());
      expect_texts_fit(*panel);
      expect_inside(*panel);
    }
  }
}

TEST_P(HudPanelsTest, ALostMissionShowsItsKillsOnTheFailPanel) {
  const bool tdm = GetParam();
  build(tdm);
  w_.step();
  GameManager::soldier_killed = 7;
  GameManager::player_killed = 40;
  gui_->game_is_ended(false);
  // Waits for whichever panel comes first, because the mode decides which one a loss shows.
  for (int i = 0; i < 600 && !shown(gui_->level_success_panel) && !shown(gui_->level_fail_panel); ++i) w_.step();
  if (tdm) {
    ASSERT_TRUE(shown(gui_->level_success_panel)) << "team mode shows its scoreboard either way";
    EXPECT_TRUE(shown(gui_->DefeatText) && shown(gui_->DefeatText2));
    EXPECT_FALSE(shown(gui_->VictoryText) || shown(gui_->VictoryText2));
    // The player side's 40 deaths appear under `EnemyDeaths`, so this text takes its value from
    // `player_killed`.
    EXPECT_EQ(gui_->EnemyDeaths->text(), "40");
    return;
  }
  ASSERT_TRUE(shown(gui_->level_fail_panel));
  EXPECT_EQ(at("LevelFailPanel/Card/EnemiesKilled/Value").get<Text>()->text(), "7");
}

// One mode each: the stars are the campaign's, the scoreboard team deathmatch's.
class HudPanelsOneMode : public HudPanelsTest {};

// TEST_F runs once and without a parameter although the base class has one, so GetParam must not
// be called here and the mode goes straight to `build`.
TEST_F(HudPanelsOneMode, TheWinPanelsStarsAndItsStarsCounterAgree) {
  // Clears the saved stars before the controller is built, so any digit other than 0 found later
  // was written by this win.
  for (int n = 1; n <= keys::kStarStrings; ++n) store_.set_string(keys::stars_value(n), std::string(61, '0'));
  build(false, 4);
  w_.step();
  GameManager::player_killed = 1;  // one death: two stars
  gui_->game_is_ended(true);
  for (int i = 0; i < 600 && !shown(gui_->level_success_panel); ++i) w_.step();
  ASSERT_TRUE(shown(gui_->level_success_panel));
  int lit = 0;
  // The three star images exist whatever the result, and an earned one differs by its alpha. More
  // than half opaque counts as lit.
  for (const char* star : {"StarLeft", "StarMiddle", "StarRight"})
    if (at(std::string("LevelSuccessPanel/CampaignResult/") + star).get<engine::ui::Image>()->color.a > 0.5f)
      ++lit;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(at("LevelSuccessPanel/CampaignResult/YourStars/Value").get<Text>()->text(), "2");
  // The digit at an index, counted from 0, belongs to the level with that number: level 4 with two
  // stars gives "000020".
  EXPECT_EQ(store_.get_string(keys::stars_value(1)).substr(0, 6), "000020");
}

TEST_F(HudPanelsOneMode, BothTeamPagesShowTheSameSplit) {
  build(true);
  w_.step();
  // A team total of 40 with 4 by the player leaves 36 for the other three members. The test does
  // not fix how those are shared out, only that both pages agree and the sum is right.
  GameManager::soldier_killed = 40;
  GameManager::SoldiersKilledByPlayerTDM = 4;
  gui_->game_is_ended(true);
  for (int i = 0; i < 600 && !shown(gui_->CharShowPanel); ++i) w_.step();
  ASSERT_TRUE(shown(gui_->CharShowPanel));
  // Reads the texts at the given paths in order, so the two pages can be compared as plain lists.
  auto page = [&](const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) out.push_back(at(p).get<Text>()->text());
    return out;
  };
  const std::string squad = "LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/Member";
  const std::string team = "LevelSuccessPanel/TdmSuccessPanel/VictoryPanelAfterCharShow/OurColumn/Kills";
  // Read before Continue hides this page and shows the other. A split worked out afresh for the
  // second page would then show up as a difference.
  const auto squad_page = page({squad + "0/Kills", squad + "1/Kills", squad + "2/Kills", squad + "3/Kills"});
  press("LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/ContinueButton");
  w_.step();
  EXPECT_EQ(page({team + "0", team + "1", team + "2", team + "3"}), squad_page);
  int sum = 0;
  // `stoi` throws on a text that does not start with a number, so an unfilled kill field fails the
  // test too.
  for (const std::string& k : squad_page) sum += std::stoi(k);
  EXPECT_EQ(sum, 40);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudPanelsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Turns the parameter into the last part of the test's name, as in
                           // "Modes/HudPanelsTest.PauseButtonsResumeOrLeave/Campaign". GoogleTest
                           // accepts only letters, digits and underscores here, and the names must
                           // differ.
                           return info.param ? std::string("TeamDeathmatch") : std::string("Campaign");
                         });

}  // namespace
