// The store panel as the menu and the mission build it, driven through its buttons: packs
// and prices from the data file, purchases against a balance read afresh and stored with
// the goods, the not-enough message, armour sold once, tabs normalised at every entry,
// the time scale it finds kept and put back, and PLAY and BACK outside and in a mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "frontend/store_selection.h"
#include "mission/game_manager.h"
#include "scenes/store_screen.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;

// The main camera: counts the click and purchase sounds asked for.
class SoundRecorder : public engine::Behaviour {
 public:
  // Both counts run on for the life of the world, so a test takes a reading before a press and
  // compares against it afterwards.
  int clicks = 0, buys = 0;
  void Click() { ++clicks; }
  void play_buy_sound() { ++buys; }
  static void reflect(engine::Reflect<SoundRecorder>& r) {
    r.name("StoreSoundRecorder");
    r.method("Click", &SoundRecorder::Click);
    r.method("play_buy_sound", &SoundRecorder::play_buy_sound);
  }
};

// Where the loading screen goes: what it was asked to load.
class LoadRecorder : public engine::Behaviour {
 public:
  // Requests in the order they came. A reload carries no scene name, so it is logged as the word
  // "reload" and both kinds can be checked against one list.
  std::vector<std::string> requests;
  void start_loading(std::string scene) { requests.push_back(scene); }
  void start_loading_loaded() { requests.emplace_back("reload"); }
  static void reflect(engine::Reflect<LoadRecorder>& r) {
    r.name("StoreLoadRecorder");
    r.method("start_loading", &LoadRecorder::start_loading);
    r.method("start_loading_loaded", &LoadRecorder::start_loading_loaded);
  }
};

// Each test calls build() once, then open(), then presses buttons and reads labels by their path
// under the panel. The test and the store share profile_, so a balance written here is the one the
// next purchase is checked against.
class StoreScreenTest : public ::testing::Test {
 protected:
  // The in-memory profile becomes the current one before anything is built. The two kits and one
  // strike stored here are the base for expected totals, such as 3 kits after one single pack.
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&profile_);
    GameManager::reset_shared_state();
    profile_.set_int(keys::medic_pack_count, 2);
    profile_.set_int(keys::air_strike_count, 1);
  }
  // The current-profile pointer and the GameManager statics outlive the fixture. Clearing them
  // keeps the next test from reaching a destroyed profile or inheriting a mode and level.
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }

  // `mission`: a player on the map and the mission's manager, as in scene "1".
  void build(bool mission) {
    engine::World::Batch batch(w_);
    GameObject& camera = w_.create_object("MainCamera");
    camera.set_tag("MainCamera");
    sounds_ = &camera.add<SoundRecorder>();
    // Without a mission manager_ stays null, so a test that touches it has to call build(true).
    // These two objects are all that differs between the builds, and is_game_play is expected to
    // follow them.
    if (mission) {
      w_.create_object("Player").set_tag("Player");
      manager_ = &w_.create_object("GameManager").add<GameManager>();
    }
    GameObject& loading = w_.create_object("Loading");
    loads_ = &loading.add<LoadRecorder>();
    // Starts hidden, so finding it active later shows that PLAY raised it.
    loading.set_active(false);
    menu_ = &w_.create_object("MainMenuPanel");
    other_ = &w_.create_object("OtherPanel");
    GameObject& canvas = w_.create_object("Canvas");
    canvas.add<engine::ui::Canvas>();
    screen_ = scenes::build_store_screen(w_, canvas);
    store_ = screen_.store;
    // The panel BACK falls back on when the store was told of no previous one.
    store_->MainMenuPanel = *menu_;
    store_->loading_panel = loading;
  }

  // Hides the panel the player comes from, shows the store, then tells it where to return. With
  // null nothing is sent, so prev_panel keeps whatever it held. The store must be closed
  // beforehand, or activating it is no new entry.
  void open(GameObject* from) {
    if (from) from->set_active(false);
    screen_.root->set_active(true);
    if (from) screen_.root->send_message("set_prev_panel", ObjectRef(*from));
    w_.step();
  }
  // A wrong path is recorded as a failure, and the panel's root is handed back so that the caller
  // still holds a valid reference.
  GameObject& at(const std::string& path) {
    GameObject* o = w_.find_path("/Canvas/StorePanel/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *screen_.root;
  }
  // A failed ASSERT leaves only this helper. The calling test is marked failed but carries on with
  // its next line.
  void press(const std::string& path) {
    auto* b = at(path).get<engine::ui::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->press()) << path << " is not pressable";
  }
  // True only while the object and all its parents are active, so a page inside a closed store
  // counts as not shown.
  bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
  std::string text(const std::string& path) { return at(path).get<engine::ui::Text>()->text(); }
  // The odd default tells a balance that was never stored from one that is really zero.
  int coins() { return profile_.get_int(keys::total_coins, -99); }

  // Declared before the world, so it is destroyed after it. The raw pointers further down refer to
  // objects the world owns and hold only as long as it does.
  engine::prefs::ProfileStore profile_{":memory:"};
  engine::World w_;
  scenes::StoreScreen screen_;
  store_selection* store_ = nullptr;
  SoundRecorder* sounds_ = nullptr;
  LoadRecorder* loads_ = nullptr;
  GameManager* manager_ = nullptr;
  GameObject* menu_ = nullptr;
  GameObject* other_ = nullptr;
};

TEST_F(StoreScreenTest, APackIsBoughtWhenTheBalanceCoversItAndShowsAtOnce) {
  struct Case {
    const char* what;
    int coins;
    const char* pack;  // under the panel
    const char* count_key;
    int coins_after, count_after;
    bool message;
  };
  // Every case starts from 2 kits and 1 strike. With 325 coins the three-pack leaves 325 - 325 = 0
  // coins and 2 + 3 = 5 kits: an exact balance is enough, while 249 against 250 changes nothing
  // and raises the message.
  const Case cases[] = {
      {"3 kits for 325 with 325 coins", 325, "MedicPage/Pack1", keys::medic_pack_count, 0, 5, false},
      {"1 kit for 250 with 250 coins", 250, "MedicPage/Pack0", keys::medic_pack_count, 0, 3, false},
      {"one coin short", 249, "MedicPage/Pack0", keys::medic_pack_count, 249, 2, true},
      {"100 coins against 250", 100, "AirStrikePage/Pack0", keys::air_strike_count, 100, 1, true},
      {"5 strikes for 400 with change", 1000, "AirStrikePage/Pack2", keys::air_strike_count, 600, 6, false},
  };
  build(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One build serves all the cases, so the balance and both counts are put back before each
    // opening.
    profile_.set_int(keys::total_coins, c.coins);
    profile_.set_int(keys::medic_pack_count, 2);
    profile_.set_int(keys::air_strike_count, 1);
    // rfind with position 0 tests for a prefix: "AirStrikePage/..." gives tab 2, anything else the
    // medic tab 1. It is set ahead of open() because the tab is settled on entry.
    store_->active_panel_no = std::string(c.pack).rfind("Air", 0) == 0 ? 2 : 1;
    open(menu_);
    const int buys = sounds_->buys;
    press(std::string(c.pack) + "/BuyButton");
    EXPECT_EQ(coins(), c.coins_after);
    EXPECT_EQ(profile_.get_int(c.count_key), c.count_after);
    EXPECT_EQ(sounds_->buys, buys + (c.message ? 0 : 1));
    EXPECT_EQ(shown("NotEnoughCoins"), c.message);
    // The header's counters follow the purchase in the same frame.
    EXPECT_EQ(text("Header/Coins/Value"), std::to_string(c.coins_after));
    EXPECT_EQ(text(c.count_key == keys::medic_pack_count ? "Header/MedicKits/Value" : "Header/AirStrikes/Value"),
              std::to_string(c.count_after));
    if (c.message) {
      press("NotEnoughCoins/Card/OkButton");
      EXPECT_FALSE(shown("NotEnoughCoins"));
    }
    // Closed again so that the next case's open() is a real entry.
    screen_.root->set_active(false);
  }
}

TEST_F(StoreScreenTest, PricesAndPackSizesComeFromTheDataFile) {
  build(false);
  open(menu_);
  EXPECT_EQ(text("MedicPage/Pack0/Price/Amount"), "250");
  EXPECT_EQ(text("MedicPage/Pack2/Price/Amount"), "400");
  // The two escapes are the UTF-8 bytes of the multiplication sign. The literal is split because 3
  // is itself a hex digit and would otherwise be read as part of the second escape.
  EXPECT_EQ(text("AirStrikePage/Pack1/Count"), "\xC3\x97" "3");
  EXPECT_EQ(text("ArmourPage/ArmourCard/Offer/Price/Amount"), "325");
}

TEST_F(StoreScreenTest, TheBalanceIsReadAgainForEveryPurchaseAndNeverGoesBelowZero) {
  build(false);
  profile_.set_int(keys::total_coins, 1000);
  open(menu_);
  EXPECT_EQ(store_->total_coins, 1000);
  // The store still holds 1000 from its opening, which would cover the 400 pack. Only a fresh read
  // of 300 refuses it.
  profile_.set_int(keys::total_coins, 300);  // spent elsewhere since the store opened
  press("MedicPage/Pack2/BuyButton");        // 400
  EXPECT_EQ(coins(), 300);
  EXPECT_EQ(profile_.get_int(keys::medic_pack_count), 2);
  EXPECT_TRUE(shown("NotEnoughCoins"));
  press("NotEnoughCoins/Card/OkButton");
  press("MedicPage/Pack0/BuyButton");  // 250
  EXPECT_EQ(coins(), 50);
  // 50 coins are left against a price of 250, so this is refused too and the kits stay at 2 + 1 =
  // 3.
  press("MedicPage/Pack0/BuyButton");
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(profile_.get_int(keys::medic_pack_count), 3);
}

TEST_F(StoreScreenTest, ArmourIsSoldOnceAndPutOn) {
  build(false);
  // 700 - 325 leaves 375, enough for a second armour. The unchanged balance further down therefore
  // comes from ownership, not from a lack of coins.
  profile_.set_int(keys::total_coins, 700);
  store_->active_panel_no = store_selection::kArmourTab;
  open(menu_);
  EXPECT_TRUE(shown("ArmourPage/ArmourCard/Offer"));
  EXPECT_FALSE(shown("ArmourPage/ArmourCard/Owned"));
  press("ArmourPage/ArmourCard/Offer/BuyButton");
  EXPECT_EQ(coins(), 375);
  EXPECT_EQ(profile_.get_int(keys::armour_equipped), 1);
  // Index 0 is the value expected, so the default is -1: a key that was never written cannot pass
  // for it.
  EXPECT_EQ(profile_.get_int(keys::armour_selected, -1), 0);
  EXPECT_FALSE(shown("ArmourPage/ArmourCard/Offer"));
  EXPECT_TRUE(shown("ArmourPage/ArmourCard/Owned"));
  // Bought again (the button of an older panel, a script): nothing is charged.
  store_->buy_armour_pack(&at("ArmourPage/ArmourCard/Offer/BuyButton"));
  EXPECT_EQ(coins(), 375);
  EXPECT_FALSE(shown("NotEnoughCoins"));
}

TEST_F(StoreScreenTest, TheTabAskedForIsNormalisedAtEveryEntry) {
  struct Case {
    int asked, shown;
    const char* page;
  };
  // Tabs run from 1 to 3 and anything outside falls back to 1, as 5, 0 and -3 do.
  const Case cases[] = {{5, 1, "MedicPage"}, {0, 1, "MedicPage"}, {-3, 1, "MedicPage"},
                        {2, 2, "AirStrikePage"}, {3, 3, "ArmourPage"}, {1, 1, "MedicPage"}};
  build(false);
  for (bool by_message : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.asked) + (by_message ? " by the menu's message" : " before the entry"));
      // By message the store is already open when the number arrives; otherwise the field is set
      // first and activation has to correct it. No frame is stepped in either case, so the pages
      // must switch within the call itself.
      if (by_message) {
        screen_.root->set_active(true);
        screen_.root->send_message("set_active_panel_no", c.asked);
      } else {
        store_->active_panel_no = c.asked;
        screen_.root->set_active(true);
      }
      EXPECT_EQ(store_->active_panel_no, c.shown);
      for (const char* page : {"MedicPage", "AirStrikePage", "ArmourPage"})
        EXPECT_EQ(shown(page), std::string(page) == c.page) << page;
      EXPECT_TRUE(shown(std::string("Tabs/Tab") + std::to_string(c.shown) + "/Mark"));
      screen_.root->set_active(false);
    }
}

TEST_F(StoreScreenTest, TabsTurnInARing) {
  build(false);
  open(menu_);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    store_->next_weapon_btn_click();
    seen.push_back(store_->active_panel_no);
  }
  for (int i = 0; i < 4; ++i) {
    store_->prev_weapon_btn_click();
    seen.push_back(store_->active_panel_no);
  }
  // From tab 1, four steps forward give 2, 3, 1, 2 and four back give 1, 3, 2, 1, so both ends
  // wrap.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 1, 3, 2, 1}));
  press("Tabs/Tab2");
  EXPECT_TRUE(shown("AirStrikePage"));
}

TEST_F(StoreScreenTest, InAMissionTheStoreKeepsTheTimeScaleItFound) {
  struct Case {
    const char* what;
    float found;
    bool ended;
    float while_open;
  };
  // Slow motion shows that the found value is restored and not simply 1: 0.5 drops to 0 while the
  // store is open and returns to 0.5. These scales are exact in binary, so plain equality holds.
  const Case cases[] = {
      {"a running mission", 1.0f, false, 0.0f},
      {"opened over the pause panel", 0.0f, false, 0.0f},
      {"slow motion", 0.5f, false, 0.0f},
      {"an ended mission is left alone", 0.5f, true, 0.5f},
  };
  build(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the store opens, since an ended mission must keep its scale from the entry on.
    manager_->game_end_called = c.ended;
    w_.set_time_scale(c.found);
    w_.step();
    open(other_);
    EXPECT_TRUE(store_->is_game_play);
    w_.step();
    EXPECT_EQ(w_.time().time_scale, c.while_open);
    press("Header/BackButton");
    EXPECT_TRUE(other_->active_self()) << "BACK returns to the panel it came from";
    w_.step();
    EXPECT_EQ(w_.time().time_scale, c.found);
    // Reopened: paused again, and put back again.
    open(other_);
    w_.step();
    EXPECT_EQ(w_.time().time_scale, c.while_open);
    // Closed without BACK this time: hiding the panel alone must also restore the scale.
    screen_.root->set_active(false);
    w_.step();
    EXPECT_EQ(w_.time().time_scale, c.found);
  }
}

TEST_F(StoreScreenTest, PlayOutsideAMissionStartsTheCampaignAtTheUnlockedLevel) {
  build(false);
  // Mode and level start at values other than the expected 0 and 7, so PLAY has to write both.
  GameManager::ModeNum = 1;
  GameManager::level_no = 2;
  profile_.set_int(keys::levels_unlocked, 7);
  open(menu_);
  EXPECT_FALSE(store_->is_game_play);
  press("PlayButton");
  EXPECT_EQ(GameManager::ModeNum, 0);
  EXPECT_EQ(GameManager::level_no, 7);
  EXPECT_EQ(loads_->requests, (std::vector<std::string>{"1"}));
  EXPECT_TRUE(store_->loading_panel->active_self());
  EXPECT_FALSE(screen_.root->active_self());
}

TEST_F(StoreScreenTest, PlayInAMissionReturnsOrRestartsAnEndedOne) {
  build(true);
  open(other_);
  press("PlayButton");
  EXPECT_TRUE(other_->active_self());
  EXPECT_FALSE(screen_.root->active_self());
  EXPECT_TRUE(loads_->requests.empty());
  // The same button now takes the other branch: one reload is asked for, and the panel hidden by
  // open() stays hidden.
  manager_->game_end_called = true;
  open(other_);
  press("PlayButton");
  EXPECT_FALSE(other_->active_self());
  EXPECT_EQ(loads_->requests, (std::vector<std::string>{"reload"}));
}

TEST_F(StoreScreenTest, BackReturnsWhereTheStoreWasOpened) {
  build(false);
  open(other_);
  press("Header/BackButton");
  EXPECT_TRUE(other_->active_self());
  EXPECT_FALSE(screen_.root->active_self());
  // Forgets the panel from the first visit. open(nullptr) sends no new one, so a leftover would
  // hide the fallback. The menu is switched off as well, so that seeing it active proves BACK
  // showed it.
  store_->prev_panel = {};
  menu_->set_active(false);
  open(nullptr);
  press("Header/BackButton");
  EXPECT_TRUE(menu_->active_self()) << "with no panel told, the main menu";
}

}  // namespace
