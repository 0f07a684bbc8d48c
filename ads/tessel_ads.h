#pragma once
// The ad network's wrapper on the service object: the three placement ids, one "loaded"
// flag per placement, and the listener of every ad-network callback.
#include <string>

#include "engine/behaviour.h"
#include "services/ad_network.h"

class TesselAds : public engine::Behaviour, public services::AdNetworkListener {
 public:
  bool TestingMode = false;
  std::string GameId;
  std::string BannerString = "Banner_Android";
  bool BannerBool = false;
  std::string InterstitialString = "Interstitial_Android";
  bool InterstitialBool = false;
  std::string RewardVideoString = "Rewarded_Android";
  bool RewardVideoBool = false;

  void InitializeTesselAds();
  void LoadTesselAds();
  bool IsPlacementReady(const std::string& placement);
  void LoadThisAd(const std::string& Placement);
  // Shows a placement with this behaviour as show listener.
  void ShowPlacement(const std::string& placement);

  // The network's callbacks.
  void OnInitializationComplete();
  void OnInitializationFailed(const std::string& error, const std::string& message);
  void OnTesselAdsAdLoaded(const std::string& placementId);
  void OnTesselAdsFailedToLoad(const std::string& placementId, const std::string& error, const std::string& message);
  void OnTesselAdsShowFailure(const std::string& placementId, const std::string& error, const std::string& message);
  void OnTesselAdsShowStart(const std::string& placementId);
  void OnTesselAdsShowClick(const std::string& placementId);
  void OnTesselAdsShowComplete(const std::string& placementId, const std::string& state);
  void OnTesselAdsDidFinish(const std::string& placementId, const std::string& result);

  void on_initialization_complete() override { OnInitializationComplete(); }
  void on_initialization_failed(const std::string& e, const std::string& m) override { OnInitializationFailed(e, m); }
  void on_ad_loaded(const std::string& p) override { OnTesselAdsAdLoaded(p); }
  void on_ad_failed_to_load(const std::string& p, const std::string& e, const std::string& m) override {
    OnTesselAdsFailedToLoad(p, e, m);
  }
  void on_show_failure(const std::string& p, const std::string& e, const std::string& m) override {
    OnTesselAdsShowFailure(p, e, m);
  }
  void on_show_start(const std::string& p) override { OnTesselAdsShowStart(p); }
  void on_show_click(const std::string& p) override { OnTesselAdsShowClick(p); }
  void on_show_complete(const std::string& p, services::ShowCompletion s) override {
    OnTesselAdsShowComplete(p, services::completion_name(s));
  }

  static void reflect(engine::Reflect<TesselAds>& r);

 private:
  services::AdNetwork* network() const;
  // The end of a show: a rewarded one releases its receiver and pays it when completed.
  void end_show(const std::string& placementId, bool completed);
};
