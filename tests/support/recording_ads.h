#pragma once
// The ad layer as game code sees it in tests: every banner and interstitial request, in
// order, as text ("banner 2", "hide banner", "interstitial 4 checked").
#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "engine/reflect.h"

namespace test {

class RecordingAds : public AdRequests {
 public:
  std::vector<std::string> calls;
  void ShowBanner(BANNERTYPE type) override { calls.push_back("banner " + std::to_string(static_cast<int>(type))); }
  void HideBanner() override { calls.emplace_back("hide banner"); }
  void ShowInterstitial(INTERSTITIALTYPE type, bool date_checker) override {
    calls.push_back("interstitial " + std::to_string(static_cast<int>(type)) + (date_checker ? " checked" : ""));
  }
  size_t count(const std::string& call) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }
  static void reflect(engine::Reflect<RecordingAds>& r) { r.name("RecordingAds"); }
};

}  // namespace test
