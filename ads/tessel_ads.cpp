/*
 * Keeps a loaded flag per placement and turns the network's callbacks into rewards. Initialising
 * passes this object as listener, and the success callback requests the interstitial and the
 * rewarded video; load callbacks then set or clear the flags that IsPlacementReady reads. Shows
 * end in end_show, which takes the receiver from the AdManager on the same object and messages it
 * after a completed show. Without a network service, requests and shows do nothing.
 */
#include "ads/tessel_ads.h"

#include "ads/ad_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/world.h"

services::AdNetwork* TesselAds::network() const { return world().find_service<services::AdNetwork>(); }

void TesselAds::InitializeTesselAds() {
  // The build type overwrites TestingMode, so a value set beforehand does not last past this call.
  TestingMode = world().service<engine::platform::Platform>().is_development_build();
  if (auto* n = network()) n->initialize(GameId, TestingMode, *this);
}

void TesselAds::LoadTesselAds() {
  auto* n = network();
  if (!n) return;
  // A placement whose flag is set is not requested again: with only the banner missing, a single
  // banner_load goes out.
  if (!InterstitialBool) n->load(InterstitialString, *this);
  if (!RewardVideoBool) n->load(RewardVideoString, *this);
  if (!BannerBool) n->banner_load(BannerString, *this);
}

// The two known ids just report their flag. Any other id, the banner's included, gets false even
// when loaded, and asking also requests a load.
bool TesselAds::IsPlacementReady(const std::string& placement) {
  if (placement == InterstitialString) return InterstitialBool;
  if (placement == RewardVideoString) return RewardVideoBool;
  LoadThisAd(placement);
  return false;
}

void TesselAds::LoadThisAd(const std::string& Placement) {
  auto* n = network();
  if (!n) return;
  // Banners have their own load call, so the id decides which one is used.
  if (Placement == BannerString) n->banner_load(Placement, *this);
  else n->load(Placement, *this);
}

void TesselAds::ShowPlacement(const std::string& placement) {
  if (auto* n = network()) n->show(placement, *this);
}

void TesselAds::OnInitializationComplete() {
  auto* n = network();
  if (!n) return;
  // The banner is left out here; LoadTesselAds requests it.
  n->load(InterstitialString, *this);
  n->load(RewardVideoString, *this);
}

void TesselAds::OnInitializationFailed(const std::string& error, const std::string& message) {
  engine::log_info("Init Failed: [", error, "]: ", message);
}

void TesselAds::OnTesselAdsAdLoaded(const std::string& placementId) {
  engine::log_info("Loaded     ", placementId);
  if (placementId == InterstitialString) {
    InterstitialBool = true;
  } else if (placementId == RewardVideoString) {
    RewardVideoBool = true;
  } else if (placementId == BannerString) {
    engine::log_info("Making Banner true");
    BannerBool = true;
  }
}

void TesselAds::OnTesselAdsFailedToLoad(const std::string& placementId, const std::string&, const std::string&) {
  engine::log_info("Not  Loaded     ", placementId);
  if (placementId == InterstitialString) InterstitialBool = false;
  if (placementId == RewardVideoString) RewardVideoBool = false;
  if (placementId == BannerString) BannerBool = false;
}

void TesselAds::OnTesselAdsShowFailure(const std::string& placementId, const std::string& error,
                                       const std::string& message) {
  engine::log_info("OnTesselAdsShowFailure: [", error, "]: ", message);
  end_show(placementId, false);
}

void TesselAds::OnTesselAdsShowStart(const std::string& placementId) {
  engine::log_info("OnTesselAdsShowStart: ", placementId);
}

void TesselAds::OnTesselAdsShowClick(const std::string& placementId) {
  engine::log_info("OnTesselAdsShowClick: ", placementId);
}

void TesselAds::end_show(const std::string& placementId, bool completed) {
  if (placementId != RewardVideoString) return;  // an interstitial pays nobody
  AdManager* manager = game_object().get<AdManager>();
  if (!manager) return;
  // Released before the reward runs, so a second end of the same show pays nothing.
  engine::GameObject* receiver = manager->DoubleCoinsButtonObj.get();
  manager->DoubleCoinsButtonObj.reset();
  // A show that failed or was not completed has released the receiver by now but sends nothing; a
  // receiver inactive in the scene goes unpaid too.
  if (completed && receiver && receiver->active_in_hierarchy())
    receiver->send_message("VideoAdCompleted", {}, engine::SendMode::DontRequireReceiver);
}

void TesselAds::OnTesselAdsShowComplete(const std::string& placementId, const std::string& state) {
  // The next ad is requested whatever the state, so a show that earns no reward still refills its
  // placement.
  LoadThisAd(placementId);
  end_show(placementId, state == "completed");
  engine::log_info("OnTesselAdsShowComplete: [", state, "]: ", placementId);
}

// Success is spelled "finished" here but "completed" in OnTesselAdsShowComplete. If both arrive
// for one show, the first releases the receiver and the second finds none.
void TesselAds::OnTesselAdsDidFinish(const std::string& placementId, const std::string& result) {
  end_show(placementId, result == "finished");
}

void TesselAds::reflect(engine::Reflect<TesselAds>& r) {
  r.name("TesselAds");
  r.field("TestingMode", &TesselAds::TestingMode);
  r.field("GameId", &TesselAds::GameId);
  r.field("BannerString", &TesselAds::BannerString);
  r.field("BannerBool", &TesselAds::BannerBool);
  r.field("InterstitialString", &TesselAds::InterstitialString);
  r.field("InterstitialBool", &TesselAds::InterstitialBool);
  r.field("RewardVideoString", &TesselAds::RewardVideoString);
  r.field("RewardVideoBool", &TesselAds::RewardVideoBool);
  r.method("InitializeTesselAds", &TesselAds::InitializeTesselAds);
  r.method("LoadTesselAds", &TesselAds::LoadTesselAds);
  r.method("LoadThisAd", &TesselAds::LoadThisAd);
  r.method("IsPlacementReady", &TesselAds::IsPlacementReady);
}
