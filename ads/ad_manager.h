#pragma once
// The placement logic on the service object: which ad source serves each interstitial,
// banner and rewarded video, gated by the remote ad setting and by reachability.
#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "ads/handle_event.h"
#include "engine/handle.h"

class TesselAds;

enum class BANNERPOSITION { Default = 0, TopFull = 1, TopRight = 2, TopLeft = 3, BottomFull = 4, BottomRight = 5, BottomLeft = 6 };

class AdManager : public AdRequests {
 public:
  static bool IsBannerOnScreen;
  static ads::HandleEvent On_Show_Custom_Interstitial;
  static ads::HandleEvent On_Show_Custom_Banner;

  bool IsAdmobAvailable = true;
  std::vector<std::string> MainMenuInitPriority{"Tessel", "Server"};
  std::vector<std::string> LevelLoadInitPriority{"Tessel", "Server"};
  std::vector<std::string> LevelEndInitPriority{"Tessel", "Server"};
  std::vector<std::string> PauseInitPriority{"Tessel", "Server"};
  engine::ObjectRef DoubleCoinsButtonObj;

  void InitializeAds();
  void LoadTesselAds();
  void ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) override;
  void ShowInterstitial_MainMenu();
  void ShowInterstitial_LevelLOad();
  void ShowInterstitial_LevelEnd();
  void ShowInterstitial_Pause();
  void show_custom_inst();
  void ShowBanner(BANNERTYPE Pr_BannerType) override;
  void HideBanner() override;
  void ShowBannerMainMenu(BANNERPOSITION MyBannerPos);
  void ShowBannerInGame(BANNERPOSITION MyBannerPos);
  bool IsRewardedVideiLoaded_Victory();
  bool IsRewardedVideiLoaded_NotEnoughCoins();
  void ShowRewardVideoAd_Victory();
  void ShowRewardVideoAd_NotEnoughCoins();
  // Shows a rewarded video for `receiver` and registers it as the reward's receiver, only
  // when a video was ready and its show started. False when nothing was shown.
  bool ShowRewardVideoFor(engine::GameObject& receiver);
  // The console's and a message's way to ShowInterstitial: the kind as a number.
  void ShowInterstitial_Kind(int kind);
  void SHOW_Init();
  void SHOW_Banner_Test();

  static void reflect(engine::Reflect<AdManager>& r);

 private:
  enum class Walk { Plain, SkipAdmob };
  void walk(const std::vector<std::string>& list, Walk rule);
  void level_start_pacing();
  bool show_rewarded();
  bool reachable() const;
  TesselAds* tessel() const;
};
