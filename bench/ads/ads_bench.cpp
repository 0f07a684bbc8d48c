// Costs of the ad layer: parsing a downloaded campaign list (once per run), the ad
// network's frame with nothing due (every frame), and an analytics event (per report).
#include <benchmark/benchmark.h>

#include <string>

#include "ads/campaign_list.h"
#include "engine/world.h"
#include "services/ad_network.h"
#include "services/analytics.h"

namespace {

std::string list_of_37() {
  std::string text;
  for (int k = 1; k <= 16; ++k) text += "com.example.game" + std::to_string(k) + ",Game number " + std::to_string(k) + ",";
  for (int n = 1; n <= 5; ++n) text += "com.example.picture" + std::to_string(n) + ",";
  return text + "\n";
}

void BM_ParseCampaignList(benchmark::State& state) {
  const std::string text = list_of_37();
  for (auto _ : state) benchmark::DoNotOptimize(ads::parse_campaign_list(text));
}
BENCHMARK(BM_ParseCampaignList);

void BM_AdNetworkIdleFrame(benchmark::State& state) {
  engine::World world;
  auto& network = world.service<services::AdNetwork>();
  for (auto _ : state) network.begin_frame(world);
}
BENCHMARK(BM_AdNetworkIdleFrame);

void BM_AnalyticsEvent(benchmark::State& state) {
  engine::World world;
  auto& analytics = world.service<services::Analytics>();
  for (auto _ : state) {
    analytics.custom_event("rvg0_For_Tessel", {{"_Ad_count", 1}});
    analytics.end_frame(world);
  }
}
BENCHMARK(BM_AnalyticsEvent);

}  // namespace
