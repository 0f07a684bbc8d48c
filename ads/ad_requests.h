#pragma once
// What game code asks of the ad layer: banners and interstitials by placement. The ad
// layer's manager on the service object (tag "ads_obj") implements it; callers look the
// service object up and skip the step when it is absent.
#include "engine/behaviour.h"

enum class BANNERTYPE {
  LevelSelectionBanner = 0,
  LevelLoadBanner = 1,
  PauseBanner = 2,
  LevelEndBanner = 3,
  SimpleBanner = 4,
  NoBanner = 5,
  DefaultBanner = 6,
  MainMenuBanner = 7,
  InGameBanner = 8,
};

enum class INTERSTITIALTYPE {
  SettingsInterstitial = 0,
  ExitInterstitial = 1,
  LevelStartInterstitial = 2,
  PauseInterstitial = 3,
  LevelEndInterstitial = 4,
  SimpleInterstitial = 5,
};

class AdRequests : public engine::Behaviour {
 public:
  virtual void ShowBanner(BANNERTYPE type) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial(INTERSTITIALTYPE type, bool date_checker) = 0;
};
