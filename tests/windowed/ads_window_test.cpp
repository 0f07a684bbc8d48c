// The ad network's card and banner in a window, over a mission frozen behind its start
// panel: CLOSE waits for the show's time, completes the show and leaves the time scale.
#include "ads/ad_manager.h"
#include "ads/tessel_ads.h"
#include "engine/net/reachability.h"
#include "services/ad_network.h"
#include "services/service_settings.h"
#include "tests/windowed/window_fixture.h"

namespace {

class AdsWindow : public test::WindowTest {
 protected:
  services::AdNetwork* network = nullptr;
  AdManager* manager = nullptr;

  void SetUp() override {
    auto& settings = world.service<services::ServiceSettings>();
    settings.ad_mode = services::AdMode::Manual;
    settings.windowed = true;
    settings.content_url = "";
    world.service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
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

}  // namespace
