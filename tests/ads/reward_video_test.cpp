// The rewarded-video buttons: who is paid, how much and how often, and when a button is
// offered, over our own ad network in manual mode.
#include <gtest/gtest.h>

#include <set>

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/read_date.h"
#include "ads/reward_coins.h"
#include "ads/reward_video_interface.h"
#include "ads/tessel_ads.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "services/ad_network.h"

namespace {

using engine::GameObject;

// Drives rewarded-video buttons through whole shows and checks the profile keys they pay into. A
// press registers the button with the ad manager as receiver and starts a show; the test then ends
// the show on the network, and the completion travels back to the receiver, which grants its
// reward. Some tests call the completion directly to check the grant without a show. The store
// must be current before the world is built, and the network has to be started before a press can
// show a video.
class RewardVideoTest : public ::testing::Test {
 public:
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  AdManager* manager = nullptr;
  TesselAds* tessel = nullptr;
  services::AdNetwork* network = nullptr;

  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    store.set_int(keys::Reward_ad_count, 1);
    store.set_int(keys::Tessel_ad_count, 1);
    world = std::make_unique<engine::World>();
    world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    world->service<engine::platform::Platform>().set_flavour(engine::platform::BuildFlavour::Release);
    network = &world->service<services::AdNetwork>();
    // Loading takes no time here, so a few frames make the placements ready. In manual mode the
    // tests end a show themselves with finish, skip or close.
    network->configure(
        services::AdNetworkConfig::parse(
            R"({"init_seconds": 0, "placements": [
              {"id": "Interstitial_Android", "kind": "interstitial", "load_seconds": 0, "length_seconds": 5},
              {"id": "Rewarded_Android", "kind": "rewarded", "load_seconds": 0, "length_seconds": 15, "close_after_seconds": 0},
              {"id": "Banner_Android", "kind": "banner", "load_seconds": 0}]})",
            "test"),
        7, services::AdMode::Manual, false);
    GameObject& o = world->create_object("ads_obj");
    // Inactive until every component is added, so none of them wakes while its neighbours are
    // still absent.
    o.set_active(false);
    o.set_tag("ads_obj");
    o.add<Get_Data_From_Server>().content_url_override = "";
    manager = &o.add<AdManager>();
    tessel = &o.add<TesselAds>();
    o.add<Ads_Count_Analytics>();
    o.set_active(true);
    read_date::MyAdSettingValue = 0;
  }
  void TearDown() override {
    world.reset();
    // This list is static and would carry listeners over into the next test, so it is emptied once
    // the world that registered them is gone.
    AdManager::On_Show_Custom_Interstitial.clear();
    engine::prefs::ProfileStore::set_current(nullptr);
    read_date::MyAdSettingValue = 0;
  }
  // Waits are counted in world steps. In these tests 65 steps outlast the one-second re-check of a
  // button, and 1000 outlast the 15-second reload of a video.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step();
  }
  void start_network() {
    manager->InitializeAds();
    frames(3);
    ASSERT_TRUE(tessel->RewardVideoBool);
  }
  // A button set up by `configure` before it wakes, as a scene builds it.
  template <class F>
  reward_video_interface& button(F configure) {
    // The world owns the object, so the returned reference is good only until that object is
    // destroyed.
    GameObject& o = world->create_object("RewardButton");
    o.set_active(false);
    o.add<engine::ui::Button>();
    auto& b = o.add<reward_video_interface>();
    configure(b);
    o.set_active(true);
    return b;
  }
  // The medic kit is the simplest reward to follow: one completed video adds one to a single
  // stored count.
  reward_video_interface& medic_button() {
    return button([](reward_video_interface& b) { b.ifMedicKit = true; });
  }
  // Presses and lets the show start.
  void press(reward_video_interface& b) {
    b.double_coins_pressed();
    frames(2);
  }
  // Ends the running show as completed.
  void watch() {
    ASSERT_TRUE(network->finish());
    // The completion reaches the receiver over the following frames, so rewards are checked after
    // them.
    frames(3);
  }
  // A missing key and a stored 0 look the same through this helper. Tests that need to tell them
  // apart use has_key or a default of -1.
  int pref(const char* key) { return store.get_int(key, 0); }
};

TEST_F(RewardVideoTest, OnlyACompletedRewardedShowPaysItsReceiverAndOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(RewardVideoTest&)> end;
    int paid;
  };
  // The first two cases pay once, the second proving that a late finish report adds nothing. The
  // failure and interstitial cases call the ad callbacks directly, so the network's own show is
  // still running when they return.
  const std::vector<Case> cases = {
      {"completed", [](RewardVideoTest& t) { t.watch(); }, 1},
      {"completed, then a late finish report", [](RewardVideoTest& t) {
         t.watch();
         t.tessel->OnTesselAdsDidFinish("Rewarded_Android", "finished");
       }, 1},
      {"skipped", [](RewardVideoTest& t) {
         ASSERT_TRUE(t.network->skip());
         t.frames(3);
       }, 0},
      {"show failed", [](RewardVideoTest& t) {
         t.tessel->OnTesselAdsShowFailure("Rewarded_Android", "SHOW_ERROR", "gone");
       }, 0},
      {"an interstitial completed", [](RewardVideoTest& t) {
         t.tessel->OnTesselAdsShowComplete("Interstitial_Android", "completed");
       }, 0},
  };
  start_network();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting again from 0 lets the expected payment be compared with the count itself.
    store.set_int(keys::medic_pack_count, 0);
    reward_video_interface& b = medic_button();
    ASSERT_TRUE(b.showing());
    press(b);
    ASSERT_TRUE(network->showing());
    // The press must have registered this very button, or the unpaid cases below would pass
    // without a receiver to pay.
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), &b.game_object());
    c.end(*this);
    EXPECT_EQ(pref(keys::medic_pack_count), c.paid);
    if (c.paid) {
      // Paying also releases the receiver, and that is what keeps a later report from paying
      // again.
      EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
    }
    // Whatever is left running ends now; the show must never pay a second time.
    if (network->showing()) {
      network->skip();
    }
    frames(3);
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr) << "released at the show's end";
    EXPECT_EQ(pref(keys::medic_pack_count), c.paid);
    world->destroy(b.game_object());
    // The used video has to be loaded again, or the next case would find its button not offered.
    frames(1000);  // the reload after 15 s
    ASSERT_TRUE(tessel->RewardVideoBool);
  }
}

TEST_F(RewardVideoTest, APressWithNoVideoRegistersNothingAndALaterShowPaysNobody) {
  store.set_int(keys::medic_pack_count, 0);
  reward_video_interface& b = medic_button();
  EXPECT_FALSE(b.showing()) << "no video: not offered";
  // Calls the handler directly although the button is hidden, so the handler itself has to refuse
  // the press.
  b.double_coins_pressed();
  frames(2);
  EXPECT_FALSE(network->showing());
  EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
  start_network();
  // If the earlier press had left a receiver behind, completing this unrelated show would pay it
  // and raise the medic count to 1.
  manager->ShowRewardVideoAd_NotEnoughCoins();  // some other rewarded show
  frames(2);
  watch();
  EXPECT_EQ(pref(keys::medic_pack_count), 0);
}

TEST_F(RewardVideoTest, AReceiverGoneBeforeTheShowEndsIsPaidNothing) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> away;
  };
  const std::vector<Case> cases = {
      {"destroyed", [this](GameObject& o) { world->destroy(o); }},
      {"deactivated", [](GameObject& o) { o.set_active(false); }},
  };
  start_network();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.set_int(keys::medic_pack_count, 0);
    reward_video_interface& b = medic_button();
    press(b);
    c.away(b.game_object());
    // One frame is enough for the manager to let go of the receiver, whether it was destroyed or
    // only switched off.
    frames(1);
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
    // The show outlives its receiver and still completes normally; it just has nobody to pay.
    watch();
    EXPECT_EQ(pref(keys::medic_pack_count), 0);
    frames(1000);
  }
}

TEST_F(RewardVideoTest, DoubleCoinsIsOfferedOnlyWithAVideoAndAddsTheMissionRewardOnceMore) {
  GameObject& hud = world->create_object("GameManager");
  auto& gui = hud.add<InGameGUI>();
  // The stored total already includes this mission's 40 coins. Doubling adds them once more to
  // both numbers: 140 becomes 180 in the store, and 40 becomes 80 on the display.
  gui.total_coins = 40;
  store.set_int(keys::total_coins, 140);  // the mission's 40 already paid
  GameObject* hint = nullptr;
  reward_video_interface& b = button([&](reward_video_interface& r) {
    r.is_double_coins = true;
    hint = &world->create_object("Hint");
    hint->set_parent(&r.game_object());
    r.NoVideoHint = *hint;
  });
  auto* face = b.game_object().get<engine::ui::Button>();
  // Unlike the medic button, this one stays visible without a video and only stops taking presses,
  // with the hint explaining why.
  EXPECT_FALSE(face->interactable);
  EXPECT_TRUE(hint->active_self()) << "NO VIDEO RIGHT NOW";
  EXPECT_TRUE(b.game_object().active_self()) << "the offer stays in view";

  manager->InitializeAds();
  frames(3);
  EXPECT_FALSE(face->interactable) << "re-checked once a second, not every frame";
  frames(60);
  EXPECT_TRUE(face->interactable);
  EXPECT_FALSE(hint->active_self());

  press(b);
  EXPECT_FALSE(face->interactable) << "one press";
  watch();
  EXPECT_EQ(pref(keys::total_coins), 180);
  EXPECT_EQ(gui.total_coins, 80);
  EXPECT_FALSE(b.game_object().active_self());

  frames(1000);
  // The rewarded button has been paid by now, so this show checks that completing another kind of
  // ad does not add the 40 coins again.
  manager->ShowInterstitial_LevelEnd();
  frames(2);
  ASSERT_TRUE(network->showing());
  ASSERT_EQ(network->showing_placement(), "Interstitial_Android");
  // Asks to close once a frame until the show is gone. The limit of 400 keeps the loop from
  // running for ever if it does not close.
  for (int i = 0; i < 400 && network->showing(); ++i) {
    network->close();
    frames(1);
  }
  frames(3);
  EXPECT_EQ(pref(keys::total_coins), 180) << "a level-end interstitial pays nothing";
}

TEST_F(RewardVideoTest, AWeaponUnlocksAfterItsVideosOnceAndKeepsCounting) {
  start_network();
  engine::ui::Text* counter = nullptr;
  reward_video_interface& b = button([&](reward_video_interface& r) {
    r.IsUnlockCarsOrWeapons = true;
    // The weapon number also forms the key of its video count, here "2VideoAds".
    r.num = 2;
    r.HowManyAds = 3;
    GameObject& t = world->create_object("Count");
    t.set_parent(&r.game_object());
    counter = &t.add<engine::ui::Text>();
    r.NumberText = *counter;
  });
  EXPECT_EQ(counter->text(), "0/3");
  // Read with a default of -1, so a 0 proves that waking the button wrote the count.
  EXPECT_EQ(store.get_int("2VideoAds", -1), 0);
  // Videos one and two only raise the counter, the third unlocks and equips weapon 2, and the
  // fourth shows "4/3" without equipping it again.
  for (int watched = 1; watched <= 4; ++watched) {
    SCOPED_TRACE(watched);
    frames(1000);  // reloaded, and the re-check shows the button again
    ASSERT_TRUE(b.showing());
    press(b);
    watch();
    EXPECT_EQ(counter->text(), std::to_string(watched) + "/3");
    // The key is a temporary string, which lives until the end of the full expression, so its
    // c_str pointer is still good inside the call.
    EXPECT_EQ(pref(keys::weapons_unlocked(2).c_str()), watched >= 3 ? 1 : 0);
    if (watched == 3) {
      EXPECT_EQ(pref(keys::Second_current_weapon), 2);
      EXPECT_EQ(pref(keys::MyWeapon), 2);
      EXPECT_EQ(pref(keys::weapon_sel_1), 2);
      // Changes the equipped weapon after the unlock, so that a second equip on the fourth video
      // would show up as 2 in the last check.
      store.set_int(keys::MyWeapon, 0);  // the player picks another weapon
    }
  }
  EXPECT_EQ(pref(keys::MyWeapon), 0) << "unlocked once: not equipped again";
}

TEST_F(RewardVideoTest, AWeaponOutsideTheCatalogueIsNeitherOfferedNorUnlocked) {
  start_network();
  reward_video_interface& b = button([](reward_video_interface& r) {
    r.IsUnlockCarsOrWeapons = true;
    r.num = 999;
  });
  EXPECT_FALSE(b.showing());
  // Completing directly skips the offer and the press, so the grant has to check the weapon number
  // on its own.
  b.VideoAdCompleted();
  EXPECT_EQ(pref("999VideoAds"), 0);
  EXPECT_FALSE(store.has_key(keys::weapons_unlocked(999)));
}

TEST_F(RewardVideoTest, CoinRewardsGiveTheFixedOrADrawnAmount) {
  start_network();
  GameObject& panel = world->create_object("RewardPanel");
  panel.set_active(false);
  reward_video_interface& fixed = button([&](reward_video_interface& r) {
    r.is_any_panel_to_enable = true;
    r.panel_to_enable_for_reward = panel;
  });
  store.set_int(keys::total_coins, 5);
  press(fixed);
  watch();
  // The fixed reward is 10 coins: 5 before the video, 15 after it.
  EXPECT_EQ(pref(keys::total_coins), 15);
  EXPECT_TRUE(panel.active_self());

  // No panel is assigned this time although the flag asks for one; the coins are granted all the
  // same.
  reward_video_interface& drawn = button([](reward_video_interface& r) {
    r.is_any_panel_to_enable = true;
    r.random_coins_or_not = true;
  });
  std::set<int> seen;
  // Completions are called directly, because 400 real shows would each need a reload. If the ten
  // amounts are equally likely, the chance that 400 draws miss a given one is 0.9 to the power
  // 400, so the check on all ten is not flaky.
  for (int i = 0; i < 400; ++i) {
    const int before = pref(keys::total_coins);
    drawn.VideoAdCompleted();
    const int r = pref(keys::total_coins) - before;
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 10u) << "every amount from 0 to 9 comes up";
}

TEST_F(RewardVideoTest, TheLevelRewardStopsAtTheLastLevel) {
  struct Case {
    int level_count;  // 0: the level table's in assets/, 1,485 levels
    int unlocked, after;
    bool offered, panel_opened;
  };
  // With five levels, 3 becomes 4 and 4 becomes 5, but 5 stays. A stored 9 is already past the end
  // and is left alone rather than lowered to 5. A count of 0 takes the limit from the level table,
  // so the same edge is tried at 1484 and 1485.
  const Case cases[] = {{5, 3, 4, true, true},     {5, 4, 5, true, true},        {5, 5, 5, false, false},
                        {5, 9, 9, false, false},   {0, 1484, 1485, true, true},  {0, 1485, 1485, false, false}};
  start_network();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " of " << c.level_count);
    // Stored before the button is created, because the button decides whether to offer itself as
    // it wakes.
    store.set_int(keys::levels_unlocked, c.unlocked);
    GameObject& panel = world->create_object("Unlocked");
    panel.set_active(false);
    GameObject& selection = world->create_object("LevelSelection");
    reward_video_interface& b = button([&](reward_video_interface& r) {
      r.IsUnlockLevels = true;
      r.LevelCount = c.level_count;
      r.panel_to_enable_for_reward = panel;
      r.LevelSelection = selection;
    });
    EXPECT_EQ(b.showing(), c.offered);
    // Called even when the button is not offered, so the limit must hold in the grant as well as
    // in the offer.
    b.VideoAdCompleted();
    EXPECT_EQ(pref(keys::levels_unlocked), c.after);
    EXPECT_EQ(panel.active_self(), c.panel_opened);
    // The panel and the level selection change places: a granted level opens one and closes the
    // other, and a refused one leaves both as they were.
    EXPECT_EQ(selection.active_self(), !c.panel_opened);
  }
}

TEST_F(RewardVideoTest, OfflineTurnsTheButtonsOffAndOnlineAgainBringsThemBack) {
  start_network();
  reward_video_interface& medic = medic_button();
  reward_video_interface& strike = button([](reward_video_interface& r) { r.IfAirstrike = true; });
  ASSERT_TRUE(medic.showing());
  auto& reach = world->service<engine::net::ReachabilityMonitor>();
  reach.force(engine::net::Reachability::NotReachable);
  // The button notices the lost connection at its next re-check, not at once, so more than a
  // second has to pass.
  frames(65);
  EXPECT_FALSE(medic.showing());
  EXPECT_FALSE(strike.showing());
  medic.double_coins_pressed();
  frames(2);
  EXPECT_FALSE(network->showing()) << "nothing is shown offline";
  reach.force(engine::net::Reachability::ReachableViaLan);
  frames(65);
  EXPECT_TRUE(medic.showing());
  EXPECT_TRUE(strike.showing());
  store.set_int(keys::air_strike_count, 2);
  press(strike);
  watch();
  EXPECT_EQ(pref(keys::air_strike_count), 3);
  EXPECT_FALSE(strike.showing());
  // After paying, the button hides but goes on re-checking, which is how it can be offered again
  // once a new video is ready.
  EXPECT_TRUE(strike.rechecking());
}

TEST_F(RewardVideoTest, TheKindsWithoutARewardShowAVideoAndGrantNothing) {
  start_network();
  GameObject& ammo_panel = world->create_object("AmmoPanel");
  GameObject& spin = world->create_object("Spin");
  spin.set_active(false);
  reward_video_interface& ammo = button([&](reward_video_interface& r) {
    r.IsGetAmmoButton = true;
    r.PanelToOffAfterAd_GetAmmo = ammo_panel;
  });
  press(ammo);
  // The ammo panel closes on the press itself, before the video has ended.
  EXPECT_FALSE(ammo_panel.active_self());
  watch();
  frames(1000);
  reward_video_interface& revive = button([](reward_video_interface& r) { r.revive_functionality = true; });
  press(revive);
  watch();
  // This kind has no stored reward to read, so the test only sees that the button is withdrawn
  // after the video.
  EXPECT_FALSE(revive.showing());
  frames(1000);
  reward_video_interface& free_spin = button([&](reward_video_interface& r) {
    r.FreeSpin = true;
    r.RewardSpin = spin;
  });
  press(free_spin);
  watch();
  // Completing the video opens the spin object and switches off the whole button object.
  EXPECT_TRUE(spin.active_self());
  EXPECT_FALSE(free_spin.game_object().active_self());
}

TEST(RewardCoins, TheLastOpenMenuPanelIsHiddenAndRestored) {
  engine::World world;
  GameObject& menu = world.create_object("Menu");
  GameObject& levels = world.create_object("Levels");
  GameObject& settings = world.create_object("Settings");
  settings.set_active(false);
  GameObject& o = world.create_object("RewardCoins");
  // Waking is what hides the open panels and notes which to restore, so the panels must be
  // assigned first.
  o.set_active(false);
  auto& r = o.add<reward_coins>();
  r.main_menu_panel = menu;
  r.setting_menu_panel = settings;
  r.level_selection_panel = levels;
  o.set_active(true);
  EXPECT_FALSE(menu.active_self());
  EXPECT_FALSE(levels.active_self());
  r.ok_pressed();
  EXPECT_FALSE(o.active_self());
  // Menu and levels were both open, but a single panel is remembered. Levels comes after the menu
  // and so replaces it; the closed settings panel is not considered.
  EXPECT_TRUE(levels.active_self()) << "the last open one in order";
  EXPECT_FALSE(menu.active_self());
  EXPECT_FALSE(settings.active_self());
}

}  // namespace
