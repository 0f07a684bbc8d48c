// The ad network's card and banner in a window, over a mission frozen behind its start
// panel: CLOSE waits for the show's time, completes the show and leaves the time scale.
// The house ads where a player meets them (the start panel's banner, the full-screen
// interstitial and its ring, DOUBLE COINS on the success panel) and the ads demo, each
// saved with the game's own screenshot command in ravelin-windowed/ads/.
#include "ads/ad_manager.h"
#include "ads/custom_banner_timer.h"
#include "ads/native_icon_ad.h"
#include "ads/read_date.h"
#include "ads/tessel_ads.h"
#include "engine/net/reachability.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "mission/game_manager.h"
#include "scenes/service_object.h"
#include "services/ad_network.h"
#include "services/service_settings.h"
#include "tests/windowed/window_fixture.h"

namespace {

// The ads as a windowed player has them: shown and closed by hand, no content server, on
// a network.
void manual_ads_online(engine::World& world) {
  auto& settings = world.service<services::ServiceSettings>();
  settings.ad_mode = services::AdMode::Manual;
  settings.windowed = true;
  settings.content_url = "";
  world.service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
}

class AdsWindow : public test::WindowTest {
 protected:
  services::AdNetwork* network = nullptr;
  AdManager* manager = nullptr;
  engine::prefs::ProfileStore store{":memory:"};

  ~AdsWindow() override { engine::prefs::ProfileStore::set_current(nullptr); }
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    store.set_int("language_selected", 1);
    manual_ads_online(world);
    open("1", 5);
    network = world.find_service<services::AdNetwork>();
    ASSERT_NE(network, nullptr);
    network->set_fill_override(1.0f);
    engine::GameObject* ads = world.find_with_tag("ads_obj");
    ASSERT_NE(ads, nullptr);
    manager = ads->get<AdManager>();
    frames(150);  // the loads take their real time
    ASSERT_TRUE(ads->get<TesselAds>()->InterstitialBool);
  }
  engine::Vec2 centre_of(const std::string& path) { return rect_of(path).screen_rect().center(); }
};

TEST_F(AdsWindow, TheCardCoversTheMissionAndCloseCompletesTheShowOnceEnabled) {
  const float scale_before = world.time().time_scale;
  manager->ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, true);
  frames(3);
  ASSERT_TRUE(network->showing());
  const engine::Image card = capture();
  save(card, test::window_out_dir("ads") / "interstitial_card.png");
  // The card's dark ground at a corner, the orange of CLOSE once enabled is not there yet.
  EXPECT_LT(at(card, {20, 20}).r, 0.15f);
  run("tap " + point(centre_of("/AdNetworkOverlay/TestAdCard/Close")));
  frames(2);
  EXPECT_TRUE(network->showing()) << "CLOSE is not enabled before the show's time";

  frames(5 * 60 + 5);
  EXPECT_TRUE(network->showing()) << "a manual show waits for CLOSE";
  run("tap " + point(centre_of("/AdNetworkOverlay/TestAdCard/Close")));
  frames(3);
  EXPECT_FALSE(network->showing());
  EXPECT_NE(network->delivered().back().find("completed"), std::string::npos) << network->delivered().back();
  EXPECT_EQ(world.time().time_scale, scale_before);
}

TEST_F(AdsWindow, TheBannerIsAStripAtTheBottomCentre) {
  manager->IsAdmobAvailable = false;
  manager->LoadTesselAds();
  frames(90);
  manager->ShowBannerMainMenu(BANNERPOSITION::Default);
  frames(3);
  ASSERT_TRUE(network->banner_visible());
  EXPECT_TRUE(AdManager::IsBannerOnScreen);
  const engine::Image shot = capture();
  save(shot, test::window_out_dir("ads") / "banner_strip.png");
  const engine::Rect strip = rect_of("/AdNetworkOverlay/TestBanner").screen_rect();
  EXPECT_NEAR(strip.center().x, screen_width() / 2.0f, 2.0f);
  EXPECT_LT(strip.y, screen_height() * 0.2f);
  const engine::Color c = at(shot, {strip.x + 8, strip.center().y});
  EXPECT_GT(c.b, c.r + 0.2f) << "the banner's blue";
  manager->HideBanner();
  frames(2);
  EXPECT_FALSE(network->banner_visible());
  EXPECT_FALSE(AdManager::IsBannerOnScreen);
}

class HouseAdsWindow : public AdsWindow {
 protected:
  void TearDown() override {
    read_date::MyAdSettingValue = 0;
    GameManager::reset_shared_state();
  }
  std::string shoot(const char* name) {
    const std::string path = (test::window_out_dir("ads") / name).string();
    EXPECT_EQ(run("screenshot " + path), path + "\n");
    return path;
  }
  bool visible(const std::string& path) {
    engine::GameObject* o = world.find_path(path);
    return o && o->active_in_hierarchy();
  }
};

TEST_F(HouseAdsWindow, TheStartPanelShowsTheHouseBannerBelowItsCard) {
  frames(10);
  ASSERT_TRUE(visible("/StartPanel"));
  ASSERT_TRUE(visible("/HouseAds/HouseBanner/Strip"));
  const std::string name = world.find_path("/HouseAds/HouseBanner/Strip/Name")->get<engine::ui::Text>()->text();
  EXPECT_FALSE(name.empty());
  shoot("start_panel_house_banner.png");
  const engine::Rect strip = rect_of("/HouseAds/HouseBanner/Strip").screen_rect();
  const engine::Rect card = rect_of("/StartPanel/Card").screen_rect();
  EXPECT_LE(strip.y_max(), card.y + 1) << "the strip sits below the card, not over it";
  EXPECT_NEAR(strip.center().x, screen_width() / 2.0f, 2.0f);
  const engine::Image shot = capture();
  // The strip's dark ground beside its icon, the install pill's green at its right end.
  const engine::Color ground = at(shot, {strip.x + 300, strip.y + 4});
  EXPECT_LT(ground.r + ground.g + ground.b, 0.6f);
  const engine::Color get = at(shot, {strip.x_max() - 62 - 36, strip.center().y});
  EXPECT_GT(get.g, get.r + 0.2f);
}

TEST_F(HouseAdsWindow, TheHouseInterstitialFillsTheScreenWithItsRing) {
  read_date::MyAdSettingValue = 1;
  manager->show_custom_inst();
  frames(40);  // the ring runs on the wall clock here: somewhere past full, not yet out
  ASSERT_TRUE(visible("/HouseAds/HouseInterstitial/Picture"));
  ASSERT_TRUE(visible("/HouseAds/HouseInterstitial/Picture/TimerRing"));
  const std::string count =
      world.find_path("/HouseAds/HouseInterstitial/Picture/TimerRing/Count")->get<engine::ui::Text>()->text();
  ASSERT_EQ(count.size(), 1u) << count;
  EXPECT_GE(count[0], '1');
  EXPECT_LE(count[0], '5');
  shoot("house_interstitial.png");
  const engine::Rect picture = rect_of("/HouseAds/HouseInterstitial/Picture").screen_rect();
  EXPECT_NEAR(picture.width, static_cast<float>(screen_width()), 1.0f);
  EXPECT_NEAR(picture.height, static_cast<float>(screen_height()), 1.0f);
  const engine::Image shot = capture();
  const engine::Vec2 install_at =
      rect_of("/HouseAds/HouseInterstitial/Picture/InstallButton").screen_rect().center() + engine::Vec2{-140, 0};
  const engine::Color install = at(shot, install_at);
  EXPECT_GT(install.g, install.r + 0.2f) << "INSTALL's green";
  run("tap " + point(centre_of("/HouseAds/HouseInterstitial/Picture/CloseButton")));
  frames(3);
  EXPECT_FALSE(visible("/HouseAds/HouseInterstitial/Picture"));
  EXPECT_TRUE(visible("/HouseAds/HouseBanner/Strip")) << "the start panel's banner is back";
}

TEST_F(HouseAdsWindow, TheSuccessPanelOffersALiveDoubleCoins) {
  run("click /StartPanel/Card/StartButton");
  frames(30);
  GameManager::soldier_killed = 3;  // a mission's worth of coins to double
  run("call /GameManager GameManager.CallGameWon");
  // The level-end interstitial of the network comes first; CLOSE it once it allows.
  for (int i = 0; i < 60 * 20 && !network->showing(); ++i) frames(1);
  ASSERT_TRUE(network->showing());
  frames(6 * 60);
  ASSERT_TRUE(network->close());
  for (int i = 0; i < 60 * 10 && !visible("/HudPanels/LevelSuccessPanel/CampaignResult"); ++i) frames(1);
  frames(3 * 60);  // the rewards pop in, the offer re-checks
  const std::string offer = "/HudPanels/LevelSuccessPanel/CampaignResult/DoubleCoinsButton";
  ASSERT_TRUE(visible(offer));
  EXPECT_TRUE(world.find_path(offer)->get<engine::ui::Button>()->interactable);
  EXPECT_FALSE(visible(offer + "/Hint")) << "no NO VIDEO RIGHT NOW while a video is ready";
  shoot("success_double_coins.png");
}

class AdsDemoWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    manual_ads_online(world);
    open("ads-demo", 5);
    if (auto* n = world.find_service<services::AdNetwork>()) n->set_fill_override(1.0f);
    // The loads take their real time, and the buttons re-check once a second.
    for (int i = 0; i < 600 && !offered("/AdsDemo/Canvas/Rewards/MedicKit"); ++i) frames(1);
  }
  bool offered(const std::string& path) {
    engine::GameObject* o = world.find_path(path);
    return o && o->get<engine::ui::Button>()->interactable;
  }
  std::string shoot(const char* name) {
    const std::string path = (test::window_out_dir("ads") / name).string();
    EXPECT_EQ(run("screenshot " + path), path + "\n");
    return path;
  }
};

TEST_F(AdsDemoWindow, EveryRewardKindTheIconAdAndTheBannerAreOnScreen) {
  ASSERT_TRUE(offered("/AdsDemo/Canvas/Rewards/MedicKit"));
  frames(30);  // the buttons' colour has faded to their offered look
  shoot("ads_demo.png");
  native_icon_ad* icon = world.find_first<native_icon_ad>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->rotating());
  const int shown = icon->rand;
  EXPECT_NE(shown, 0);
  frames(2 * 60 + 5);
  shoot("icon_ad.png");
  EXPECT_TRUE(icon->rotating()) << "another game every 2 s";
  EXPECT_TRUE(world.find_first<custom_banner_timer>()->Called);
  EXPECT_TRUE(offered("/AdsDemo/Canvas/Rewards/MedicKit"));
}

// The main menu with the ad layer on: the house banner standing in for the network's, and
// the coin videos on the main panel.
class MenuAdsWindow : public test::WindowTest {
 protected:
  engine::prefs::ProfileStore store{":memory:"};
  ~MenuAdsWindow() override { engine::prefs::ProfileStore::set_current(nullptr); }
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    store.set_int("language_selected", 1);
    store.set_int("total_coins", 250);
    manual_ads_online(world);
    // The boot scene makes the service object before the menu; here the test does.
    engine::GameObject* ads = scenes::build_service_object(world);
    ASSERT_NE(ads, nullptr);
    scenes::start_ads(world, *ads);
    world.service<services::AdNetwork>().set_fill_override(1.0f);
    open("main_menu", 5);
  }
  bool offered(const std::string& path) {
    engine::GameObject* o = world.find_path(path);
    return o && o->get<engine::ui::Button>()->interactable;
  }
};

TEST_F(MenuAdsWindow, TheMainPanelCarriesTheHouseBannerAndTheCoinVideos) {
  const std::string card = "/MainMenu/MenuCanvas/MainMenuPanel/FreeCoins/Card/";
  for (int i = 0; i < 600 && !offered(card + "CoinsVideo"); ++i) frames(1);
  frames(60);  // the panel's banner check has run
  ASSERT_TRUE(offered(card + "CoinsVideo"));
  EXPECT_TRUE(offered(card + "LuckyCoinsVideo"));
  engine::GameObject* strip = world.find_path("/HouseAds/HouseBanner/Strip");
  ASSERT_TRUE(strip && strip->active_in_hierarchy());
  const std::string path = (test::window_out_dir("ads") / "main_menu_ads.png").string();
  EXPECT_EQ(run("screenshot " + path), path + "\n");
  // Neither the offer nor the strip covers the menu's buttons.
  const engine::Rect offer = rect_of(card.substr(0, card.size() - 1)).screen_rect();
  const engine::Rect column = rect_of("/MainMenu/MenuCanvas/MainMenuPanel/Column").screen_rect();
  const engine::Rect banner = rect_of("/HouseAds/HouseBanner/Strip").screen_rect();
  EXPECT_GT(offer.x, column.x_max());
  EXPECT_GT(offer.y, banner.y_max());

  // A watched video: the panel with the amount over the menu, the balance up by 10.
  EXPECT_EQ(run("click " + card + "CoinsVideo"), "1\n");
  frames(3);
  auto& network = world.service<services::AdNetwork>();
  ASSERT_TRUE(network.showing());
  ASSERT_TRUE(network.finish());
  frames(60);
  EXPECT_TRUE(world.find_path("/MainMenu/MenuCanvas/CoinRewardPanel")->active_in_hierarchy());
  EXPECT_EQ(store.get_int("total_coins", 0), 260);
  const std::string reward = (test::window_out_dir("ads") / "menu_coin_reward.png").string();
  EXPECT_EQ(run("screenshot " + reward), reward + "\n");
}

}  // namespace

