// The ad layer on the service object: the ad-setting gate, level-start pacing, the remote
// setting's day rules, reachability and the ad-count events, over our own ad network.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/read_date.h"
#include "ads/tessel_ads.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/prefs/event_log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/calendar.h"
#include "services/remote_config.h"

namespace {

using engine::GameObject;

// Counts the house interstitials raised, as the house ads will.
class HouseAdCounter : public engine::Behaviour {
 public:
  // Goes up by one each time the event is raised, so a test can tell a single house ad from a
  // double one.
  int raised = 0;
  uint64_t token = 0;
  // The handler captures this object, so the token is kept and handed back in on_destroy. Without
  // that, the static event would go on holding a callback into a destroyed behaviour.
  void awake() override {
    token = AdManager::On_Show_Custom_Interstitial.subscribe(*this, [this] { ++raised; });
  }
  void on_destroy() override { AdManager::On_Show_Custom_Interstitial.unsubscribe(token); }
};

// Each test gets a fresh in-memory store and world, with the ad components together on one object
// tagged "ads_obj". The setting, the level number and the house-ad event are static and outlive a
// test, which is why both SetUp and TearDown put them back.
class AdLayerTest : public ::testing::Test {
 protected:
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  AdManager* manager = nullptr;
  TesselAds* tessel = nullptr;
  HouseAdCounter* house = nullptr;

  void SetUp() override {
    // The store is made current before the world is built, so whatever wakes in that world already
    // finds it.
    engine::prefs::ProfileStore::set_current(&store);
    // Both counts begin at 1. The counting test relies on this: it expects 1 in its first event
    // and 2 in the store afterwards.
    store.set_int(keys::Tessel_ad_count, 1);
    store.set_int(keys::Reward_ad_count, 1);
    world = std::make_unique<engine::World>();
    world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    world->service<engine::platform::Platform>().set_flavour(engine::platform::BuildFlavour::Release);
    // Loads and initialisation take no time, so a few frames are enough to have everything ready.
    // The rewarded placement may be closed after 0 seconds, which lets the skip test close it long
    // before its 15 seconds are over.
    auto config = services::AdNetworkConfig::parse(
        R"({"init_seconds": 0, "placements": [
              {"id": "Interstitial_Android", "kind": "interstitial", "load_seconds": 0, "length_seconds": 5},
              {"id": "Rewarded_Android", "kind": "rewarded", "load_seconds": 0, "length_seconds": 15, "close_after_seconds": 0},
              {"id": "Banner_Android", "kind": "banner", "load_seconds": 0}]})",
        "test");
    // In Manual mode the tests end a show themselves with close(); the separate AdNetwork test
    // uses Auto.
    world->service<services::AdNetwork>().configure(config, 7, services::AdMode::Manual, false);
    GameObject& o = world->create_object("ads_obj");
    o.set_active(false);  // configured before it wakes
    o.set_tag("ads_obj");
    auto& server = o.add<Get_Data_From_Server>();
    server.content_url_override = "";  // no requests
    manager = &o.add<AdManager>();
    tessel = &o.add<TesselAds>();
    o.add<Ads_Count_Analytics>();
    o.set_active(true);
    house = &world->create_object("House").add<HouseAdCounter>();
    // Level starts are not paced on level 1, where the counter stays as it is, so the tests run on
    // level 2 unless they say otherwise.
    GameManager::level_no = 2;
    read_date::MyAdSettingValue = 0;
  }
  void TearDown() override {
    // The world goes first, while the store is still current and the event still has its
    // subscribers, so each on_destroy runs against live state. Clearing the event and the store
    // comes after.
    world.reset();
    AdManager::On_Show_Custom_Interstitial.clear();
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::level_no = 1;
    read_date::MyAdSettingValue = 0;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step();
  }
  // The network started and both placements loaded.
  void start_network() {
    manager->InitializeAds();
    frames(3);
    // An ASSERT that fails here leaves this helper only; the calling test still runs on, so look
    // at the first failure reported.
    ASSERT_TRUE(tessel->InterstitialBool);
    ASSERT_TRUE(tessel->RewardVideoBool);
  }
  std::vector<engine::prefs::LoggedEvent> events() { return world->service<services::Analytics>().log().tail(100); }
};

// Each case makes two calls: one with an interstitial marked as loaded, to see whether it is used,
// and one with nothing loaded, to see whether the house ad steps in. At setting 1, for example,
// level starts and level ends use the loaded ad, the menu kinds do nothing, and a simple
// interstitial raises the house ad.
TEST_F(AdLayerTest, TheAdSettingGatesEachInterstitialKind) {
  // What each kind does at each setting: the SDK interstitial walked, the house ad raised.
  struct Case {
    int setting;
    INTERSTITIALTYPE kind;
    bool walked;
    bool house;  // when nothing is loaded
  };
  using K = INTERSTITIALTYPE;
  std::vector<Case> cases;
  // The values on both sides of each threshold are here. -1 shows that the house ad is held back
  // at exactly 0 and not below it, and INT_MAX must behave like 3.
  for (int s : {-1, 0, 1, 2, 3, INT_MAX}) {
    const bool menus = s >= 2;
    const bool house = s != 0;
    cases.push_back({s, K::SettingsInterstitial, menus, menus && house});
    cases.push_back({s, K::ExitInterstitial, menus, menus && house});
    cases.push_back({s, K::PauseInterstitial, menus, menus && house});
    // At setting 0 this expects nothing, because a level start with a fresh counter is the first
    // of four and not the one that is shown. The pacing test below covers the rest of the cycle.
    cases.push_back({s, K::LevelStartInterstitial, s > 0, s > 0});
    // The one kind that uses a loaded interstitial at all settings, 0 and -1 included. At 0 it
    // still gets no house ad as a fallback.
    cases.push_back({s, K::LevelEndInterstitial, true, house});
    // A simple interstitial leaves the loaded ad alone and goes to the house ad unless the setting
    // is 0. The cast value -3 in the next row must be handled the same way.
    cases.push_back({s, K::SimpleInterstitial, false, house});
    cases.push_back({s, static_cast<K>(-3), false, house});
  }
  start_network();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "setting " << c.setting << ", kind " << static_cast<int>(c.kind));
    read_date::MyAdSettingValue = c.setting;
    // The pacing counter is removed before both calls, so no case depends on how many level starts
    // ran before it.
    store.delete_key(keys::CounterForLevelStart);
    // The flag doubles as a probe. It is set by hand, and using the ad clears it within the same
    // call, so no frame has to pass before the check.
    tessel->InterstitialBool = true;
    manager->ShowInterstitial(c.kind, true);
    EXPECT_EQ(!tessel->InterstitialBool, c.walked);
    // Nothing loaded: a walk falls through to the house ad.
    tessel->InterstitialBool = false;
    house->raised = 0;
    store.delete_key(keys::CounterForLevelStart);
    manager->ShowInterstitial(c.kind, false);
    EXPECT_EQ(house->raised, c.house ? 1 : 0);
  }
}

// A missing counter counts as 1. The calls then move it 1 to 2, 2 to 3 and 3 to 4; the fourth
// finds 4, uses the interstitial and sets it back to 1, and the fifth begins the next round with
// 2.
TEST_F(AdLayerTest, LevelStartsAreShownOneInFourAtSettingZero) {
  start_network();
  struct Step {
    bool walked;
    int counter_after;
  };
  for (const Step s : {Step{false, 2}, Step{false, 3}, Step{false, 4}, Step{true, 1}, Step{false, 2}}) {
    // Set again before each call, since the fourth one uses it up and the fifth would otherwise
    // look like a second show.
    tessel->InterstitialBool = true;
    manager->ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);
    EXPECT_EQ(!tessel->InterstitialBool, s.walked);
    EXPECT_EQ(store.get_int(keys::CounterForLevelStart, -1), s.counter_after);
  }
  // On the first level the counter must stay at 3: those level starts do not move the cycle along.
  GameManager::level_no = 1;
  store.set_int(keys::CounterForLevelStart, 3);
  manager->ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);
  EXPECT_EQ(store.get_int(keys::CounterForLevelStart, -1), 3);
}

// The reward request is made while the interstitial holds the screen, so this covers a show that
// works and one that fails. Both add to their own count.
TEST_F(AdLayerTest, ShownAdsAreCountedAndReported) {
  start_network();
  manager->ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, false);
  manager->ShowRewardVideoAd_NotEnoughCoins();  // the interstitial is still on screen: a show failure, still counted
  frames(2);
  const auto e = events();
  // A hard check, because the lines below index both events.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].name, "rvg0_For_Tessel");
  // The event carries the count as it was before this ad: 1 is reported and 2 is then stored.
  EXPECT_EQ(e[0].params, (std::vector<std::pair<std::string, int>>{{"_Ad_count", 1}}));
  EXPECT_EQ(e[1].name, "rvg0_For_Reward");
  EXPECT_EQ(store.get_int(keys::Tessel_ad_count), 2);
  EXPECT_EQ(store.get_int(keys::Reward_ad_count), 2);
  // "banner" is not a kind that gets reported, so the log stays at two events.
  manager->game_object().get<Ads_Count_Analytics>()->Push_Ad_Data("banner");
  EXPECT_EQ(events().size(), 2u);
}

// Both placements are loaded before the connection goes, and setting 3 lets the menu and level
// kinds through. Reachability is then what holds the ads back, not an empty network or the
// setting.
TEST_F(AdLayerTest, OfflineEveryAdOperationIsANoOp) {
  start_network();
  world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::NotReachable);
  read_date::MyAdSettingValue = 3;
  // Raw values from -1 to 5 are cast, so the offline check has to come before any choice by kind.
  for (int k = -1; k <= 5; ++k) manager->ShowInterstitial(static_cast<INTERSTITIALTYPE>(k), false);
  manager->ShowBanner(BANNERTYPE::PauseBanner);
  manager->IsAdmobAvailable = false;
  manager->ShowBannerMainMenu(BANNERPOSITION::Default);
  manager->ShowBannerInGame(BANNERPOSITION::Default);
  EXPECT_FALSE(manager->IsRewardedVideiLoaded_Victory());
  EXPECT_FALSE(manager->IsRewardedVideiLoaded_NotEnoughCoins());
  frames(2);
  // The interstitial loaded while online is still there, so none of the calls above used it up.
  EXPECT_TRUE(tessel->InterstitialBool);
  EXPECT_EQ(house->raised, 0);
  EXPECT_FALSE(world->service<services::AdNetwork>().showing());
  EXPECT_TRUE(events().empty());
}

TEST_F(AdLayerTest, ASkippedRewardedShowReleasesItsReceiverUnpaid) {
  start_network();
  auto& network = world->service<services::AdNetwork>();
  GameObject& button = world->create_object("DoubleCoins");
  ASSERT_TRUE(manager->ShowRewardVideoFor(button));
  // The manager remembers which button asked, so that the outcome can be matched to it when the
  // show ends.
  EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), &button);
  frames(1);
  EXPECT_TRUE(network.showing());
  EXPECT_TRUE(network.close());  // a rewarded video may be closed at once: skipped pays nothing
  frames(2);
  // The button object is still alive at this point, so a null reference means the manager let go
  // of it and not that the object was destroyed.
  EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);
  EXPECT_TRUE(std::ranges::any_of(network.delivered(),
                                 [](const std::string& d) { return d.find("skipped") != std::string::npos; }));
}

// Runs on a bare world without the ad manager, with TesselAds as the listener. It follows one
// placement through initialisation, a timed load, a show with time frozen, and a load whose
// listener is destroyed before the answer comes.
TEST(AdNetwork, CallbacksArriveOnALaterFrameAndOnlyToALivingListener) {
  engine::World world;
  auto& network = world.service<services::AdNetwork>();
  network.configure(services::AdNetworkConfig::parse(
                        R"({"init_seconds": 0, "placements": [{"id": "I", "kind": "interstitial", "load_seconds": 0.5,
                            "length_seconds": 2}]})",
                        "test"),
                    1, services::AdMode::Auto, false);
  GameObject& o = world.create_object("Listener");
  auto& t = o.add<TesselAds>();
  t.InterstitialString = "I";
  network.initialize("g", true, t);
  EXPECT_FALSE(network.initialized());  // not in the asking frame
  world.step();
  EXPECT_TRUE(network.initialized());
  // At 60 frames a second the half-second load takes 30 frames. After 29 more steps it must still
  // be open, and the two steps that follow carry it past the mark.
  for (int i = 0; i < 29; ++i) world.step();
  EXPECT_FALSE(t.InterstitialBool);  // half a second of real time
  world.step();
  world.step();
  EXPECT_TRUE(t.InterstitialBool);

  world.set_time_scale(0);  // ads run while the mission is frozen
  world.step();
  t.ShowPlacement("I");
  world.step();
  EXPECT_TRUE(network.showing());
  EXPECT_FALSE(network.close());  // CLOSE not enabled before the show's time
  // The 2-second show takes about 120 frames and ends by itself in Auto mode. The limit of 130
  // keeps a show that never ends from hanging the test.
  for (int i = 0; i < 130 && network.showing(); ++i) world.step();
  EXPECT_FALSE(network.showing());
  // The end of the show must leave the time scale alone, or an ad would unfreeze a paused mission.
  EXPECT_EQ(world.time().time_scale, 0.0f);

  // The listener is destroyed while its load is under way. 60 frames are twice the load time, so
  // the answer has come due, and it must be logged as undelivered instead of reaching the dead
  // object.
  network.load("I", t);
  world.destroy(o);
  for (int i = 0; i < 60; ++i) world.step();
  EXPECT_NE(network.delivered().back().find("(listener gone)"), std::string::npos);
}

class RemoteSettingTest : public ::testing::Test {
 protected:
  engine::World world;
  std::string dir = std::string(std::getenv("RAVELIN_TEST_TMP") ? std::getenv("RAVELIN_TEST_TMP") : "/tmp");
  void SetUp() override { read_date::MyAdSettingValue = 0; }
  void TearDown() override { read_date::MyAdSettingValue = 0; }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // Source, day and build flavour are set before the behaviour is created, because its fetch
  // starts from them. The setting is not reset here: the test of failed fetches needs the value to
  // carry over from one call to the next.
  int fetch_with(const std::string& source, const char* date, engine::platform::BuildFlavour flavour) {
    world.service<services::RemoteConfig>().set_source(source);
    world.service<services::Calendar>().set_fixed(services::parse_date(date));
    world.service<engine::platform::Platform>().set_flavour(flavour);
    GameObject& o = world.create_object("read_date");
    o.add<read_date>();
    for (int i = 0; i < 3; ++i) world.step();
    world.destroy(o);
    world.step();
    return read_date::MyAdSettingValue;
  }
};

// The first date is a Sunday and the second a Monday. A fetched 1 becomes 2 on the Sunday or in a
// development build and stays 1 on the Monday in a release build, while 3 stays 3, so the rule
// sets a floor of 2 and adds nothing. With no source the setting stays 0 even on the Sunday.
TEST_F(RemoteSettingTest, WeekendsAndDevelopmentBuildsRaiseTheSetting) {
  using F = engine::platform::BuildFlavour;
  const std::string one = write("priority1.json", R"({"Priority": 1})");
  const std::string three = write("priority3.json", R"({"Priority": 3})");
  struct Case {
    std::string source;
    const char* date;
    F flavour;
    int expected;
  };
  for (const Case& c : {Case{"none", "2026-12-27", F::Release, 0}, Case{one, "2026-12-27", F::Release, 2}, Case{one, "2026-12-28", F::Release, 1},
                        Case{three, "2026-12-27", F::Release, 3}, Case{one, "2026-12-28", F::Development, 2}}) {
    SCOPED_TRACE(c.source + " on " + c.date);
    // A fetch without a result keeps the old value, so each case has to start from 0.
    read_date::MyAdSettingValue = 0;
    EXPECT_EQ(fetch_with(c.source, c.date, c.flavour), c.expected);
  }
  EXPECT_EQ(world.service<services::RemoteConfig>().subscriber_count(), 0u);  // gone with their behaviours
}

TEST_F(RemoteSettingTest, AFailedOrEmptyFetchKeepsTheLastGoodValues) {
  auto& remote = world.service<services::RemoteConfig>();
  using F = engine::platform::BuildFlavour;
  // The good value must differ from 0, or a kept value could not be told from a reset one.
  EXPECT_EQ(fetch_with(write("p3.json", R"({"Priority": 3})"), "2026-12-28", F::Release), 3);
  // Each text fails differently: no key, a list instead of an object, no JSON at all, a number
  // given as a string, and a number too large for a 32-bit int.
  for (const char* bad : {"{}", "[1,2]", "not json", R"({"Priority": "2"})", R"({"Priority": 99999999999})"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(fetch_with(write("bad.json", bad), "2026-12-28", F::Release), 3);
    EXPECT_FALSE(remote.last_outcome().ok);
  }
  EXPECT_EQ(fetch_with(dir + "/missing.json", "2026-12-28", F::Release), 3);
  std::string why;
  EXPECT_FALSE(remote.set_source("ftp://config.example/x.json", &why));
}

}  // namespace
