#pragma once
// A panel's banner policy: whether it shows the ad network's banner, the house banner or
// none, and, while it wants the network's banner, a check every 39 frames that puts the
// house banner up whenever the network's is not on screen.
#include "ads/ad_requests.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

class custom_banner_timer;

enum class BANNEROPTION { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };

class BannerHandlerScript : public engine::Behaviour {
 public:
  static constexpr int kCheckFrames = 40;

  BANNEROPTION MyBannerOption = BANNEROPTION::NoBanner;
  BANNERTYPE MyBannerTypeToShow = BANNERTYPE::DefaultBanner;
  engine::Ref<custom_banner_timer> banner_script;
  engine::ObjectRef ads_obj;
  bool IsAdmob = false;
  bool CanDoCHeck = true;
  int count = kCheckFrames;

  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;
  void on_disable() override;
  // The activation routine; the house interstitial runs it again when it closes.
  void apply();
  // Ends the periodic check (the message "stop_banner_check": the mission's START).
  void stop_banner_check() { CanDoCHeck = false; }

  static void reflect(engine::Reflect<BannerHandlerScript>& r);

 private:
  void suppress_house_banner();
  void hide_network_banner();
};
