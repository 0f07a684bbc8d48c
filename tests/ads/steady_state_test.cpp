// The ad layer costs a frame nothing once its placements are loaded: no allocation while
// idle, and none while a show waits for CLOSE.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/tessel_ads.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "tests/support/allocation_counter.h"

namespace {

// Counts allocations over 120 world steps twice, first with all ads loaded and idle, then with an
// interstitial held open, and expects none either time. Loading, service creation and the start of
// the show may allocate, so each count begins only after 60 steps have let that work settle.
TEST(AdLayerSteadyState, FramesAllocateNothingIdleOrDuringAShow) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  {
    engine::World world;
    world.service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    world.service<services::AdNetwork>().configure(
        services::AdNetworkConfig::parse(R"({"init_seconds": 0, "placements": [
            {"id": "Interstitial_Android", "kind": "interstitial", "load_seconds": 0.2, "length_seconds": 5},
            {"id": "Rewarded_Android", "kind": "rewarded", "load_seconds": 0.2, "length_seconds": 5},
            {"id": "Banner_Android", "kind": "banner", "load_seconds": 0.2}]})",
                                         "test"),
        1, services::AdMode::Manual, false);
    // Asking for the service now creates it during setup, outside the counted frames.
    world.service<services::Analytics>();
    engine::GameObject& o = world.create_object("ads_obj");
    o.set_active(false);
    o.set_tag("ads_obj");
    o.add<Get_Data_From_Server>().content_url_override = "";
    auto& manager = o.add<AdManager>();
    o.add<TesselAds>();
    o.add<Ads_Count_Analytics>();
    o.set_active(true);
    manager.InitializeAds();
    for (int i = 0; i < 60; ++i) world.step();
    // Confirms that loading has finished; otherwise the first count would measure frames that are
    // still loading.
    ASSERT_TRUE(o.get<TesselAds>()->InterstitialBool);

    EXPECT_EQ(test::count_allocations(120, [&](int) { world.step(); }), 0);

    manager.ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, false);
    for (int i = 0; i < 60; ++i) world.step();  // the show-start callback and the walk's reload are answered
    // Manual mode leaves the show open until it is told to end, so the second count covers a
    // running show, not an idle layer again.
    ASSERT_TRUE(world.service<services::AdNetwork>().showing());
    EXPECT_EQ(test::count_allocations(120, [&](int) { world.step(); }), 0);
  }
  // The inner block has already destroyed the world, so no component is left that could need the
  // store.
  engine::prefs::ProfileStore::set_current(nullptr);
}

}  // namespace
