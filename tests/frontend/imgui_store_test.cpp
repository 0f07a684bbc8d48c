// The immediate-mode store, tapped as a player would on a 1280 x 800 screen: purchases
// for both price sets, the not-enough message and its OK, armour once, the first-run
// values each price set writes, and the time scale: every opening pauses and closing puts
// back what it found, an ended mission is left alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "frontend/imgui_store.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;

// Beside the store on the HUD's object: what it asks the HUD for.
class HudRecorder : public engine::Behaviour {
 public:
  int refreshes = 0, starts = 0;
  void refresh_values() { ++refreshes; }
  void start_play() { ++starts; }
  // HudRecorder is local to this test, so the store can reach it through these registered names
  // alone; renaming refresh_values or start_play here would leave the counters at 0.
  static void reflect(engine::Reflect<HudRecorder>& r) {
    r.name("ImguiStoreHudRecorder");
    r.method("refresh_values", &HudRecorder::refresh_values);
    r.method("start_play", &HudRecorder::start_play);
  }
};

class ImguiStoreTest : public UiFixture {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&profile);
    set_screen(1280, 800);
  }
  // The profile belongs to this class and is destroyed before the world in the UiFixture base, so
  // the global pointer is cleared first.
  void TearDown() override { engine::prefs::ProfileStore::set_current(nullptr); }

  store& make(const char* price_set, bool in_mission) {
    // The batch holds back start-up until make returns, so the store starts with price_set and
    // is_game_play already filled in. The first-run test depends on this: it reads the values for
    // its price set right after make, with no frame between.
    engine::World::Batch batch(world);
    engine::GameObject& o = world.create_object("HUD");
    hud = &o.add<HudRecorder>();
    if (in_mission) manager = &o.add<GameManager>();
    store& s = o.add<store>();
    s.price_set = price_set;
    s.is_game_play = in_mission;
    return s;
  }
  // A tap in GUI space (top-left origin), which is window space on this screen.
  void tap(Rect r) {
    // GUI y grows downwards and window y upwards, so y is turned over with the 800 given to
    // set_screen: a centre at y 100 is pressed at 700. Press and release take a frame each, so a
    // tap moves the world on by two.
    const engine::Vec2 p{r.center().x, 800 - r.center().y};
    down(0, p);
    frame();
    up(0, p);
    frame();
  }
  int coins() { return profile.get_int(keys::total_coins, -99); }

  engine::prefs::ProfileStore profile{":memory:"};
  HudRecorder* hud = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(ImguiStoreTest, OffersAreBoughtAtTheirPriceSetsPrices) {
  struct Case {
    const char* price_set;
    int row;
    size_t offer;
    int coins, coins_after;
    const char* count_key;
    int count_after;  // from 2
    bool message;
  };
  // A balance equal to the price is enough: 325 buys three medic packs, 2 + 3 = 5, and leaves 0.
  // Too few coins, such as 499 under store1, change neither balance nor count and raise the
  // message. The last row pays 1000 for five air strikes.
  const Case cases[] = {
      {"store", 0, 1, 325, 0, keys::medic_pack_count, 5, false},
      {"store", 1, 0, 250, 0, keys::air_strike_count, 3, false},
      {"store", 0, 0, 100, 100, keys::medic_pack_count, 2, true},
      {"store1", 0, 0, 499, 499, keys::medic_pack_count, 2, true},
      {"store1", 1, 2, 1200, 200, keys::air_strike_count, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price_set) + " row " + std::to_string(c.row) + " offer " + std::to_string(c.offer));
    profile.delete_all();
    profile.set_int(keys::total_coins, c.coins);
    profile.set_int(keys::medic_pack_count, 2);
    profile.set_int(keys::air_strike_count, 2);
    store& s = make(c.price_set, true);
    frame();
    s.open();
    frame();
    // Read after opening, so refreshes made while the store came up are not counted as the
    // purchase's.
    const int refreshes = hud->refreshes;
    tap(s.offer_rect(c.row, c.offer));
    EXPECT_EQ(coins(), c.coins_after);
    EXPECT_EQ(profile.get_int(c.count_key), c.count_after);
    EXPECT_EQ(s.show_not_enough_propmt, c.message);
    EXPECT_EQ(hud->refreshes, refreshes + (c.message ? 0 : 1)) << "the HUD shows a purchase at once";
    if (!c.message) {
      EXPECT_EQ(s.total_coins, c.coins_after);
    }
    world.destroy(s.game_object());
    frame();
  }
}

TEST_F(ImguiStoreTest, OkClearsTheMessageAndTheStoreIsUsableAgain) {
  profile.set_int(keys::total_coins, 100);
  // Stored before make, since an absent count would be filled with the first-run 2 and the single
  // pack bought below would not end at 1.
  profile.set_int(keys::medic_pack_count, 0);
  store& s = make("store", false);
  frame();
  s.open();
  frame();
  tap(s.offer_rect(0, 0));  // 250
  ASSERT_TRUE(s.show_not_enough_propmt);
  tap(s.offer_rect(0, 0));  // under the message: the offer is not drawn
  EXPECT_EQ(coins(), 100);
  tap(s.ok_btnR);
  EXPECT_FALSE(s.show_not_enough_propmt);
  // The store stays open while the balance changes under it, so the purchase must go by the
  // profile and not by the 100 seen at opening: 260 - 250 = 10.
  profile.set_int(keys::total_coins, 260);
  tap(s.offer_rect(0, 0));
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(profile.get_int(keys::medic_pack_count), 1);
}

TEST_F(ImguiStoreTest, ArmourIsOfferedByTheCurrentPriceSetOnlyAndSoldOnce) {
  for (const char* set : {"store", "store1"}) {
    SCOPED_TRACE(set);
    profile.delete_all();
    profile.set_int(keys::total_coins, 1000);
    store& s = make(set, false);
    frame();
    EXPECT_EQ(profile.get_int(keys::armour_selected, 99), -1) << "written when absent";
    s.open();
    frame();
    // The first tap charges 325, taking 1000 to 675; a second sale would leave 350. Under store1
    // the same spot is tapped and nothing may change.
    tap(s.armour_btnR);
    tap(s.armour_btnR);
    const bool offered = std::string(set) == "store";
    EXPECT_EQ(coins(), offered ? 675 : 1000);
    EXPECT_EQ(profile.get_int(keys::armour_equipped), offered ? 1 : 0);
    EXPECT_EQ(s.armour_type_euiped, offered ? 0 : -1);
    world.destroy(s.game_object());
    frame();
  }
}

TEST_F(ImguiStoreTest, EachPriceSetWritesItsFirstRunValuesWhenAbsentOnly) {
  struct Case {
    const char* price_set;
    int air_strikes, medic_kits, rate_us;
  };
  for (const Case& c : {Case{"store", 4, 2, 0}, Case{"store1", 1, 1, -99}}) {
    SCOPED_TRACE(c.price_set);
    profile.delete_all();
    store& s = make(c.price_set, false);
    EXPECT_EQ(profile.get_int(keys::air_strike_count), c.air_strikes);
    EXPECT_EQ(profile.get_int(keys::medic_pack_count), c.medic_kits);
    EXPECT_EQ(profile.get_int(keys::rate_us_pressed, -99), c.rate_us);
    EXPECT_EQ(profile.get_int(keys::total_coins, -99), 0);
    EXPECT_EQ(profile.get_int(keys::armour_equipped, -99), 0);
    world.destroy(s.game_object());
    profile.set_int(keys::air_strike_count, 9);
    store& again = make(c.price_set, false);
    EXPECT_EQ(profile.get_int(keys::air_strike_count), 9);
    world.destroy(again.game_object());
    frame();
  }
}

TEST_F(ImguiStoreTest, EveryOpeningPausesAndClosingPutsBackTheTimeScaleFound) {
  struct Case {
    const char* what;
    const char* price_set;
    float found;
    bool ended;
    float while_open;
  };
  // A found scale of 0 must come back as 0 and not 1, or closing the store would set a paused
  // mission running.
  const Case cases[] = {
      {"a running mission", "store", 1, false, 0},
      {"the older price set, too", "store1", 1, false, 0},
      {"over the pause panel", "store", 0, false, 0},
      {"an ended mission is left alone", "store", 0.5f, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store& s = make(c.price_set, true);
    manager->game_end_called = c.ended;
    world.set_time_scale(c.found);
    frame();
    // Opening again would expose a store that kept its own 0 as the scale it found. The second
    // frame while open tests the same, as the world is by then already at 0.
    for (int opening = 0; opening < 3; ++opening) {
      SCOPED_TRACE("opening " + std::to_string(opening));
      s.open();
      frame();
      frame();
      EXPECT_EQ(world.time().time_scale, c.while_open);
      tap(s.back_btnR);
      EXPECT_FALSE(s.is_store_selected);
      frame();
      EXPECT_EQ(world.time().time_scale, c.found);
    }
    // Closed from outside (the console sets the field): the pause ends all the same.
    s.open();
    frame();
    // No method of the store is called here, so it has to notice the cleared field in its own
    // frame and restore the scale then.
    s.is_store_selected = false;
    frame();
    frame();
    EXPECT_EQ(world.time().time_scale, c.found);
    world.destroy(s.game_object());
    frame();
  }
}

TEST_F(ImguiStoreTest, PlayIsOfferedOutsideAMissionOnly) {
  for (bool in_mission : {false, true}) {
    SCOPED_TRACE(in_mission ? "in a mission" : "outside");
    store& s = make("store", in_mission);
    frame();
    s.open();
    frame();
    // The tap lands on play_btnR in both rounds. Outside a mission it starts play and closes the
    // store; inside one, nothing answers and the store stays open.
    tap(s.play_btnR);
    EXPECT_EQ(hud->starts, in_mission ? 0 : 1);
    EXPECT_EQ(s.is_store_selected, in_mission);
    world.destroy(s.game_object());
    frame();
  }
}

}  // namespace
