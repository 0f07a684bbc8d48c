// The house ads: the banner handler's policy and its periodic check, the house banner's
// and the icon ad's rotation and draws, the house interstitial and its countdown ring.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ads/ad_manager.h"
#include "ads/banner_handler_script.h"
#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/get_data_from_server.h"
#include "ads/house_content.h"
#include "ads/i_button_listner_script.h"
#include "ads/links.h"
#include "ads/native_icon_ad.h"
#include "ads/open_adv_games.h"
#include "ads/read_date.h"
#include "ads/tessel_ads.h"
#include "ads/timer_counter.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "services/ad_network.h"

namespace {

using engine::GameObject;

// Sets up the ad components like the ad layer's tests, at setting 1 and with a banner as the only
// network placement. The helpers add house banners and panels to the world, and tests that loop
// over cases destroy them again before the next one.
class HouseAdsTest : public ::testing::Test {
 public:
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  AdManager* manager = nullptr;
  Get_Data_From_Server* server = nullptr;

  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    world = std::make_unique<engine::World>();
    world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    world->service<engine::platform::Platform>().set_flavour(engine::platform::BuildFlavour::Release);
    world->service<services::AdNetwork>().configure(
        services::AdNetworkConfig::parse(R"({"init_seconds": 0, "placements": [{"id": "Banner_Android", "kind": "banner", "load_seconds": 0}]})", "test"), 7,
        services::AdMode::Manual, false);
    GameObject& o = world->create_object("ads_obj");
    o.set_active(false);
    o.set_tag("ads_obj");
    server = &o.add<Get_Data_From_Server>();
    server->content_url_override = "";
    manager = &o.add<AdManager>();
    o.add<TesselAds>();
    o.set_active(true);
    // This flag and the setting are static, so a value left by an earlier test would change which
    // banner a panel gets.
    AdManager::IsBannerOnScreen = false;
    read_date::MyAdSettingValue = 1;
  }
  void TearDown() override {
    world.reset();
    AdManager::On_Show_Custom_Interstitial.clear();
    AdManager::On_Show_Custom_Banner.clear();
    engine::prefs::ProfileStore::set_current(nullptr);
    read_date::MyAdSettingValue = 0;
    AdManager::IsBannerOnScreen = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step();
  }

  // Plain pointers into objects the world owns; they must not be used once the holder has been
  // destroyed.
  struct Banner {
    custom_banner_timer* timer;
    GameObject* strip;
    engine::ui::Text* name;
  };
  // The holder stays inactive until its references are set, so the timer wakes fully wired. The
  // strip starts hidden, and its active state then tells whether the house banner is up.
  Banner house_banner() {
    GameObject& holder = world->create_object("HouseBanner");
    holder.set_active(false);
    GameObject& strip = world->create_object("Strip");
    strip.set_parent(&holder);
    strip.set_active(false);
    auto& name = world->create_object("Name").add<engine::ui::Text>();
    name.game_object().set_parent(&strip);
    auto& icon = world->create_object("Icon").add<engine::ui::Image>();
    icon.game_object().set_parent(&strip);
    auto& t = holder.add<custom_banner_timer>();
    t.banner_obj = strip;
    t.game_name = name;
    t.icon = icon;
    t.CanShowCustomBanner = false;  // the panels decide
    holder.set_active(true);
    return {&t, &strip, &name};
  }
  // The panel gets its option, type and banner before it becomes active. With active false it
  // stays closed, as a panel that has not been opened yet. The banner pointer is dereferenced, so
  // it must not be null.
  BannerHandlerScript& panel(const char* name, BANNEROPTION option, BANNERTYPE type, custom_banner_timer* house,
                             bool active = true) {
    GameObject& o = world->create_object(name);
    o.set_active(false);
    auto& h = o.add<BannerHandlerScript>();
    h.MyBannerOption = option;
    h.MyBannerTypeToShow = type;
    h.banner_script = *house;
    o.set_active(active);
    return h;
  }
};

// Downloaded content replaces local content slot by slot, and the picture decides. Slot 3 has a
// sprite and takes the server's name; slot 4 has only a name and keeps the local game. Slots count
// from 1.
TEST_F(HouseAdsTest, TheLocalCampaignIsTheBuildsOwnAndDownloadedSlotsReplaceIt) {
  const ads::HouseGames& local = ads::local_house_games();
  EXPECT_EQ(local.game_names[1], "Night Convoy");
  EXPECT_EQ(local.games_links[16], links::store_page("com.example.house16"));
  for (int i = 1; i <= 16; ++i) ASSERT_TRUE(local.game_images[i]) << i;
  const ads::HousePictures& pictures = ads::local_house_pictures();
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(pictures.inst_images[n]) << n;

  // The overlay writes into its argument, so it gets a copy and the shared local campaign stays as
  // it was for the comparisons.
  ads::HouseGames games = local;
  server->native_images[3] = local.game_images[9];
  server->native_names[3] = "Server Game";
  server->native_links[3] = links::store_page("com.example.game3");
  server->native_names[4] = "No sprite: stays local";
  ads::lay_server_games_over(games, *server);
  EXPECT_EQ(games.game_names[3], "Server Game");
  EXPECT_EQ(games.game_names[4], local.game_names[4]);

  ads::HousePictures p = pictures;
  server->Selected_Inst_images[2] = pictures.inst_images[5];
  server->Selected_inst_links[2] = "downloaded";
  ads::lay_server_pictures_over(p, *server);
  EXPECT_EQ(p.links[2], "downloaded");
  EXPECT_EQ(p.links[1], pictures.links[1]);
}

// Draws 1600 times for each set of slots. With three eligible slots each should come up about 533
// times, with all sixteen about 100, and 35 percent either way is accepted.
TEST_F(HouseAdsTest, TheDrawIsUniformOverEligibleSlotsAndZeroWhenThereIsNone) {
  engine::Random random(3);
  struct Case {
    const char* name;
    std::set<int> eligible;
  };
  const Case cases[] = {{"none", {}}, {"one", {7}}, {"three", {1, 9, 16}}, {"all", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "all" has an empty set as "none" does, so the two are told apart by name.
    const bool all = std::string(c.name) == "all";
    std::map<int, int> seen;
    for (int i = 0; i < 1600; ++i)
      ++seen[ads::draw_eligible(random, 16, [&](int s) { return all || c.eligible.count(s) > 0; })];
    if (c.eligible.empty() && !all) {
      // Slots start at 1, which leaves 0 free to mean that nothing could be drawn.
      EXPECT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen.begin()->first, 0);
      continue;
    }
    const size_t n = all ? 16 : c.eligible.size();
    EXPECT_EQ(seen.size(), n);
    for (auto [slot, times] : seen) {
      EXPECT_TRUE(all || c.eligible.count(slot)) << slot;
      EXPECT_NEAR(times, 1600.0 / static_cast<double>(n), 1600.0 / static_cast<double>(n) * 0.35) << slot;
    }
  }
}

// The counter falls from frame to frame and jumps back up when a check runs, so a rise marks the
// check. The first comes in frame 40 and the others 39 frames apart, and 120 frames hold exactly
// three.
TEST_F(HouseAdsTest, TheHandlerChecksInFrames40_79And118) {
  Banner b = house_banner();
  BannerHandlerScript& h = panel("Menu", BANNEROPTION::ShowBanner, BANNERTYPE::MainMenuBanner, b.timer);
  std::vector<int> checks;
  for (int frame = 1; frame <= 120; ++frame) {
    const int before = h.count;
    world->step();
    if (h.count > before) checks.push_back(frame);  // a check sets the counter back
  }
  EXPECT_EQ(checks, (std::vector<int>{40, 79, 118}));
}

// Default and level-end panels get the house banner at once. Main-menu and in-game panels wait for
// the periodic check, which leaves the house banner down while a network banner is on screen. The
// other two options show none.
TEST_F(HouseAdsTest, EachPanelOptionAndTypeGetsItsBanner) {
  struct Case {
    BANNEROPTION option;
    BANNERTYPE type;
    bool network_banner_up;  // IsBannerOnScreen during the checks
    bool house_at_once, house_after_checks;
  };
  const Case cases[] = {
      {BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, false, true, true},
      {BANNEROPTION::ShowBanner, BANNERTYPE::LevelEndBanner, false, true, true},
      {BANNEROPTION::ShowBanner, BANNERTYPE::MainMenuBanner, false, false, true},
      {BANNEROPTION::ShowBanner, BANNERTYPE::InGameBanner, false, false, true},
      {BANNEROPTION::ShowBanner, BANNERTYPE::InGameBanner, true, false, false},
      {BANNEROPTION::NoBanner, BANNERTYPE::DefaultBanner, false, false, false},
      {BANNEROPTION::NoBanner, BANNERTYPE::InGameBanner, false, false, false},
      {BANNEROPTION::HideBanner, BANNERTYPE::MainMenuBanner, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.option) << "/" << static_cast<int>(c.type) << "/"
                                    << c.network_banner_up);
    Banner b = house_banner();
    BannerHandlerScript& h = panel("Panel", c.option, c.type, b.timer);
    // One frame opens the panel but is far from the first check in frame 40, so a strip that is up
    // now was raised at once.
    frames(1);
    EXPECT_EQ(b.strip->active_self(), c.house_at_once);
    // Set after the first frame and before the check, since the check is what has to notice it.
    AdManager::IsBannerOnScreen = c.network_banner_up;
    // Together with the first frame this makes 46, past the check in frame 40 and before the next
    // one in 79.
    frames(45);
    EXPECT_EQ(b.strip->active_self(), c.house_after_checks);
    EXPECT_FALSE(world->service<services::AdNetwork>().banner_visible()) << "no network banner while the "
                                                                             "network's banner is unavailable";
    AdManager::IsBannerOnScreen = false;
    // Panel and banner both go, so the next case does not have an older banner answering its
    // requests.
    world->destroy(h.game_object());
    world->destroy(b.timer->game_object());
    frames(1);
  }
}

TEST_F(HouseAdsTest, TheHouseBannerRotatesOnGameTimeAndStandsStillWhileFrozen) {
  Banner b = house_banner();
  panel("Start", BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, b.timer);
  frames(1);
  ASSERT_TRUE(b.strip->active_self());
  ASSERT_FALSE(b.name->text().empty());
  world->set_time_scale(0);
  std::set<std::string> names;
  // 600 frames are 10 seconds of real time, more than the 6 seconds between rotations, so a
  // rotation on real time would show up as a second name.
  for (int i = 0; i < 10; ++i) {
    frames(60);
    names.insert(b.name->text());
  }
  EXPECT_EQ(names.size(), 1u) << "10 s frozen: no rotation";
  world->set_time_scale(1);
  frames(1);
  std::string last = b.name->text();
  for (int i = 0; i < 6; ++i) {
    // One frame more than 6 seconds, so each round holds a rotation. The next game must differ
    // from the one before it.
    frames(6 * 60 + 1);
    EXPECT_NE(b.name->text(), last) << "every 6 s another game";
    last = b.name->text();
    names.insert(last);
  }
  // More than two names shows that the banner does not just swap between the same pair.
  EXPECT_GT(names.size(), 2u);

  // With one game left to promote, the banner stays on it.
  for (int s = 1; s <= ads::kHouseGames; ++s)
    if (s != 5) b.timer->games.game_images[s] = nullptr;
  // Two full intervals pass with slot 5 as the only one left. The rule against repeating a game
  // must give way here, or the banner would find nothing to show.
  frames(2 * 6 * 60 + 2);
  EXPECT_EQ(b.timer->rand, 5);
  EXPECT_TRUE(b.strip->active_self());
}

// A slot counts only if it has a picture and its link leads to another game. Both ways of failing
// are tried on the banner, the icon ad and the interstitial, and each must stop instead of
// searching on or showing an empty frame.
TEST_F(HouseAdsTest, WhenNoSlotPromotesAnotherGameTheHouseAdsEndAtOnce) {
  struct Case {
    const char* name;
    std::function<void(ads::HouseGames&, ads::HousePictures&)> spoil;
  };
  const std::string own = links::store_page(server->my_package_id);
  const Case cases[] = {
      {"every slot is this game", [&](ads::HouseGames& g, ads::HousePictures& p) {
         g.games_links.fill(own);
         p.links.fill(own);
       }},
      {"every slot is empty", [](ads::HouseGames& g, ads::HousePictures& p) {
         g.game_images.fill(nullptr);
         p.inst_images.fill(nullptr);
       }},
  };
  // With an empty package id the link would be empty too, and the first case would no longer be
  // about this game's own page.
  ASSERT_FALSE(server->my_package_id.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Banner b = house_banner();
    b.timer->CanShowCustomBanner = true;
    // Takes whichever half of the content the part under test does not use, so one spoil function
    // serves all three.
    ads::HousePictures unused;
    c.spoil(b.timer->games, unused);
    b.timer->on_btn_banner();
    EXPECT_FALSE(b.strip->active_self());
    EXPECT_FALSE(b.timer->Called);
    // 400 frames go past the 6-second rotation, so a banner that came back by itself later would
    // be caught.
    frames(400);
    EXPECT_FALSE(b.strip->active_self());

    GameObject& icon_obj = world->create_object("Icon");
    icon_obj.set_active(false);
    auto& icon = icon_obj.add<native_icon_ad>();
    icon.icon = icon_obj.add<engine::ui::Image>();
    icon_obj.set_active(true);
    // The icon ad must be rotating on good content first, or the check after the spoiling would
    // prove nothing.
    ASSERT_TRUE(icon.rotating());
    c.spoil(icon.games, unused);
    frames(130);
    EXPECT_FALSE(icon.rotating());

    GameObject& holder = world->create_object("Interstitial");
    holder.set_active(false);
    auto& inst = holder.add<Custom_Interstitial>();
    GameObject& bg = world->create_object("Picture");
    inst.inst_bg = bg.add<engine::ui::RawImage>();
    holder.set_active(true);
    frames(1);
    ads::HouseGames games;
    // The pictures are spoiled after the object has woken, so the test's content is what the
    // raised event finds.
    c.spoil(games, inst.pictures);
    AdManager::On_Show_Custom_Interstitial.raise();
    EXPECT_FALSE(bg.active_self());
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
    world->destroy(holder);
    world->destroy(icon_obj);
    world->destroy(b.timer->game_object());
    frames(1);
  }
}

// Offline, a request hides a house banner that is already up, and the icon ad switches its own
// object off within a frame. Online again, the next request brings the banner back, but the icon
// ad has to be activated from outside.
TEST_F(HouseAdsTest, OfflineTheBannerHidesAndTheIconAdGoesAway) {
  Banner b = house_banner();
  panel("Start", BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, b.timer);
  frames(1);
  ASSERT_TRUE(b.strip->active_self());
  world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::NotReachable);
  AdManager::On_Show_Custom_Banner.raise();
  EXPECT_FALSE(b.strip->active_self());
  GameObject& icon_obj = world->create_object("Icon");
  icon_obj.add<native_icon_ad>();
  frames(1);
  EXPECT_FALSE(icon_obj.active_self());
  world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
  AdManager::On_Show_Custom_Banner.raise();
  EXPECT_TRUE(b.strip->active_self());
  // Shown again online (its panel opened once more), the icon ad rotates again.
  icon_obj.set_active(true);
  frames(1);
  EXPECT_TRUE(icon_obj.active_self());
  EXPECT_TRUE(icon_obj.get<native_icon_ad>()->rotating());
  // Slot 0 means no game was drawn, so a real slot must have been picked after the return.
  EXPECT_NE(icon_obj.get<native_icon_ad>()->rand, 0);
}

// raise() returns how many subscribers it reached. The banner drops out when it is deactivated and
// joins again when activated, so a hidden screen's banner does not react to requests meant for
// another.
TEST_F(HouseAdsTest, ADeactivatedBannerNoLongerAnswersRequests) {
  Banner b = house_banner();
  b.timer->CanShowCustomBanner = true;
  b.timer->game_object().set_active(false);
  EXPECT_EQ(AdManager::On_Show_Custom_Banner.raise(), 0);
  b.timer->game_object().set_active(true);
  EXPECT_EQ(AdManager::On_Show_Custom_Banner.raise(), 1);
}

// The start panel is closed and the success panel open, so closing the interstitial must pass over
// the first and apply the second one's policy, which brings the house banner back at once.
TEST_F(HouseAdsTest, ClosingTheInterstitialRestoresTheFirstOpenPanelsPolicy) {
  Banner b = house_banner();
  // A mission screen has no settings panel: the references it has are enough.
  BannerHandlerScript& start = panel("Start", BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, b.timer, false);
  BannerHandlerScript& success = panel("Success", BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, b.timer);
  GameObject& holder = world->create_object("Interstitial");
  holder.set_active(false);
  auto& inst = holder.add<Custom_Interstitial>();
  GameObject& bg = world->create_object("Picture");
  inst.inst_bg = bg.add<engine::ui::RawImage>();
  inst.LevelStartPanel = start.game_object();
  inst.VictoryPanel = success.game_object();
  holder.set_active(true);
  frames(1);
  EXPECT_TRUE(inst.IsInGame);
  ASSERT_TRUE(b.strip->active_self());
  // Goes through the manager, not straight to the interstitial, so the event between the two is
  // tested as well.
  manager->show_custom_inst();
  EXPECT_TRUE(bg.active_self());
  EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
  // The link is chosen together with the picture, so a tap on the ad has somewhere to go.
  EXPECT_FALSE(inst.SelectedLink.empty());
  b.timer->stop();  // as a full-screen ad covers it
  inst.UI_Close_btn();
  EXPECT_FALSE(bg.active_self());
  EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
  EXPECT_TRUE(b.strip->active_self()) << "the success panel's banner is back";
}

// The time scale is 0 throughout, so the countdown can move only on real time. The ring switches
// itself off at the end, and a second activation must run the full count again without being reset
// from outside.
TEST_F(HouseAdsTest, TheRingCountsDownOnRealTimeAndStartsAgain) {
  world->set_time_scale(0);
  GameObject& ring = world->create_object("Ring");
  ring.set_active(false);
  ring.add<engine::ui::Image>();
  auto& t = ring.add<timer_counter>();
  auto& label = world->create_object("Label").add<engine::ui::Text>();
  t.counter_text = label;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ring.set_active(true);
    std::vector<std::string> shown;
    int frames_up = 0;
    // The limit keeps a ring that never closes from hanging the test.
    while (ring.active_self() && frames_up < 1000) {
      world->step();
      ++frames_up;
      // Records a text only when it changes, so about 300 frames come down to the six labels from
      // "5" to "0".
      if (shown.empty() || shown.back() != label.text()) shown.push_back(label.text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // Five seconds at 60 frames a second are 300 frames, with two allowed for the first and last.
    EXPECT_NEAR(frames_up, 5 * 60, 2);
    // The total is back at 5 when the ring goes out, which is what lets the next round start from
    // the top.
    EXPECT_FLOAT_EQ(t.total_time, 5);
  }
}

// Each press flips the flag, so two presses end where they began.
TEST_F(HouseAdsTest, ThePrivacyButtonGoesOutAndComesBack) {
  GameObject& o = world->create_object("I");
  auto& s = o.add<i_button_listner_script>();
  EXPECT_TRUE(s.alter);
  s.i_button_listner();
  EXPECT_FALSE(s.alter);
  s.i_button_listner();
  EXPECT_TRUE(s.alter);
}

TEST_F(HouseAdsTest, AStorePageOpensOnlyForAPackageId) {
  auto& open = world->create_object("Open").add<open_adv_games>();
  auto& platform = world->service<engine::platform::Platform>();
  // Taken before the calls, so the check counts what these three add: one page for the valid id
  // and none for the text with quotes or the empty one.
  const size_t before = platform.opened_urls().size();
  open.open_link("com.example.house3");
  open.open_link("x\" onclick=\"y");
  open.open_link("");
  ASSERT_EQ(platform.opened_urls().size(), before + 1);
  EXPECT_EQ(platform.opened_urls().back(), links::store_page("com.example.house3"));
}

}  // namespace
