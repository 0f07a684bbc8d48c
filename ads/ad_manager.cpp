/*
 * Picks an ad source for a request and starts the show. Interstitial requests pass the gates in
 * ShowInterstitial, then walk() goes through a priority list until a Tessel ad shows or the custom
 * event takes over. Banner calls show the network's banner or raise the custom banner event, and
 * IsBannerOnScreen tells other scripts whether the network's is up. Rewarded shows share
 * show_rewarded(), so the reward receiver is cleared in one place. TesselAds on the same object
 * may be absent, and then its steps are skipped.
 */
#include "ads/ad_manager.h"

#include "ads/ads_count_analytics.h"
#include "ads/read_date.h"
#include "ads/tessel_ads.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/ad_network.h"

bool AdManager::IsBannerOnScreen = false;
ads::HandleEvent AdManager::On_Show_Custom_Interstitial;
ads::HandleEvent AdManager::On_Show_Custom_Banner;

namespace {
constexpr float kReloadDelay = 15.0f;
}

bool AdManager::reachable() const { return world().service<engine::net::ReachabilityMonitor>().reachable(); }

TesselAds* AdManager::tessel() const { return game_object().get<TesselAds>(); }

void AdManager::InitializeAds() {
  // Drops the level-start count, so the pacing in level_start_pacing() begins afresh after each
  // initialisation.
  if (auto* store = engine::prefs::ProfileStore::current()) store->delete_key(keys::CounterForLevelStart);
  if (TesselAds* t = tessel()) t->InitializeTesselAds();
}

void AdManager::LoadTesselAds() {
  if (TesselAds* t = tessel()) t->LoadTesselAds();
}

// Entries are tried in order. With {"Tessel", "Server"} a ready Tessel ad shows and ends the walk;
// otherwise a load is requested for a later call and "Server" leads to the custom event.
void AdManager::walk(const std::vector<std::string>& list, Walk rule) {
  TesselAds* t = tessel();
  for (const std::string& entry : list) {
    if (entry == "Tessel") {
      if (t && t->IsPlacementReady(t->InterstitialString)) {
        t->InterstitialBool = false;
        t->ShowPlacement(t->InterstitialString);
        if (auto* counter = game_object().get<Ads_Count_Analytics>()) counter->Push_Ad_Data("tessel");
        // The string equals the name registered in reflect(), so the two have to be renamed
        // together.
        invoke("LoadTesselAds", kReloadDelay);
        return;
      }
      if (t) t->LoadThisAd(t->InterstitialString);
      continue;
    }
    // Under Walk::Plain "Admob" is not skipped and leads to the custom event like any other name
    // that is not "Tessel".
    if (entry == "Admob" && rule == Walk::SkipAdmob) continue;
    if (read_date::MyAdSettingValue != 0 && On_Show_Custom_Interstitial.has_subscribers())
      On_Show_Custom_Interstitial.raise();
    // Ends the walk even when the event was not raised, so entries behind this one are not
    // reached.
    return;
  }
}

void AdManager::ShowInterstitial_MainMenu() { walk(MainMenuInitPriority, Walk::Plain); }
void AdManager::ShowInterstitial_LevelLOad() { walk(LevelLoadInitPriority, Walk::SkipAdmob); }
void AdManager::ShowInterstitial_LevelEnd() { walk(LevelEndInitPriority, Walk::SkipAdmob); }
void AdManager::ShowInterstitial_Pause() { walk(PauseInitPriority, Walk::Plain); }

void AdManager::show_custom_inst() {
  if (read_date::MyAdSettingValue != 0) On_Show_Custom_Interstitial.raise();
}

// At setting 0 the walk runs on every fourth call. From a missing key the first three calls store
// 2, 3 and 4; the fourth finds 4 > 3, deletes the key, runs the walk, and the last line stores 0 +
// 1 = 1. The next three calls store 2, 3 and 4 again. Above 0 each call runs the walk and drops
// the count.
void AdManager::level_start_pacing() {
  auto* store = engine::prefs::ProfileStore::current();
  if (read_date::MyAdSettingValue > 0) {
    if (store) store->delete_key(keys::CounterForLevelStart);
    ShowInterstitial_LevelLOad();
    return;
  }
  if (!store) return;
  if (!store->has_key(keys::CounterForLevelStart)) store->set_int(keys::CounterForLevelStart, 1);
  if (store->get_int(keys::CounterForLevelStart, 0) > 3) {
    store->delete_key(keys::CounterForLevelStart);
    ShowInterstitial_LevelLOad();
  }
  store->set_int(keys::CounterForLevelStart, store->get_int(keys::CounterForLevelStart, 0) + 1);
}

void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool) {
  if (!reachable()) return;
  const int setting = read_date::MyAdSettingValue;
  switch (Pr_InitType) {
    case INTERSTITIALTYPE::SettingsInterstitial:
    case INTERSTITIALTYPE::ExitInterstitial:
      if (setting >= 2) ShowInterstitial_MainMenu();
      return;
    case INTERSTITIALTYPE::LevelStartInterstitial:
      if (GameManager::level_no >= 2) level_start_pacing();
      return;
    case INTERSTITIALTYPE::PauseInterstitial:
      if (setting >= 2) ShowInterstitial_Pause();
      return;
    case INTERSTITIALTYPE::LevelEndInterstitial:
      // Level end has no setting gate: at 0 walk() can still show a ready Tessel ad, but it does
      // not raise the custom event.
      ShowInterstitial_LevelEnd();
      return;
    // Takes SimpleInterstitial and also numbers outside the enum, which can arrive through
    // ShowInterstitial_Kind.
    default:
      if (setting != 0) On_Show_Custom_Interstitial.raise();
      return;
  }
}

// The type plays no part. The network's banner goes down before the event, so it does not share
// the screen with the custom one.
void AdManager::ShowBanner(BANNERTYPE) {
  if (!reachable()) return;
  IsBannerOnScreen = false;
  if (auto* n = world().find_service<services::AdNetwork>()) n->banner_hide();
  On_Show_Custom_Banner.raise();
}

void AdManager::HideBanner() {
  IsBannerOnScreen = false;
  if (auto* n = world().find_service<services::AdNetwork>()) n->banner_hide();
}

void AdManager::ShowBannerMainMenu(BANNERPOSITION) {
  // IsAdmobAvailable starts true, so no banner comes from here until that field is cleared.
  if (!reachable() || IsAdmobAvailable) return;
  TesselAds* t = tessel();
  auto* n = world().find_service<services::AdNetwork>();
  if (t && t->BannerBool && n) {
    // BannerHandlerScript::update polls this flag: true makes it stop the house banner, false
    // makes it put that banner up.
    IsBannerOnScreen = true;
    n->banner_set_position(services::BannerPosition::BottomCenter);
    n->banner_show(t->BannerString);
    return;
  }
  // With no network banner to show, a load is requested for a later call and the custom banner
  // fills in meanwhile.
  if (t) t->LoadThisAd(t->BannerString);
  On_Show_Custom_Banner.raise();
}

void AdManager::ShowBannerInGame(BANNERPOSITION position) {
  if (!reachable()) return;
  // Hiding comes before the IsAdmobAvailable test, so the old banner goes even when no new one
  // follows.
  IsBannerOnScreen = false;
  if (auto* n = world().find_service<services::AdNetwork>()) n->banner_hide();
  if (IsAdmobAvailable) return;
  ShowBannerMainMenu(position);
}

bool AdManager::IsRewardedVideiLoaded_Victory() {
  if (!reachable()) return false;
  TesselAds* t = tessel();
  return t && t->IsPlacementReady(t->RewardVideoString);
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() { return IsRewardedVideiLoaded_Victory(); }

bool AdManager::show_rewarded() {
  TesselAds* t = tessel();
  // A receiver left from an earlier show is never paid by this one.
  DoubleCoinsButtonObj.reset();
  // The receiver is already cleared at this point, so a refused show leaves none behind either.
  if (!reachable() || !t || !t->IsPlacementReady(t->RewardVideoString)) return false;
  t->RewardVideoBool = false;
  t->ShowPlacement(t->RewardVideoString);
  if (auto* counter = game_object().get<Ads_Count_Analytics>()) counter->Push_Ad_Data("reward");
  invoke("LoadTesselAds", kReloadDelay);
  return true;
}

void AdManager::ShowRewardVideoAd_Victory() { show_rewarded(); }
void AdManager::ShowRewardVideoAd_NotEnoughCoins() { show_rewarded(); }

bool AdManager::ShowRewardVideoFor(engine::GameObject& receiver) {
  if (!show_rewarded()) return false;
  // Has to follow show_rewarded(), which resets this field; set earlier, the receiver would be
  // wiped.
  DoubleCoinsButtonObj = receiver;
  return true;
}
void AdManager::ShowInterstitial_Kind(int kind) { ShowInterstitial(static_cast<INTERSTITIALTYPE>(kind), false); }
// Goes straight to the walk, without the reachability test that ShowInterstitial makes.
void AdManager::SHOW_Init() { ShowInterstitial_LevelEnd(); }
void AdManager::SHOW_Banner_Test() { ShowBanner(BANNERTYPE::DefaultBanner); }

void AdManager::reflect(engine::Reflect<AdManager>& r) {
  r.name("AdManager");
  r.field("IsAdmobAvailable", &AdManager::IsAdmobAvailable);
  r.field("DoubleCoinsButtonObj", &AdManager::DoubleCoinsButtonObj);
  r.method("InitializeAds", &AdManager::InitializeAds);
  r.method("LoadTesselAds", &AdManager::LoadTesselAds);
  r.method("ShowInterstitial_Kind", &AdManager::ShowInterstitial_Kind);
  r.method("ShowInterstitial_MainMenu", &AdManager::ShowInterstitial_MainMenu);
  r.method("ShowInterstitial_LevelLOad", &AdManager::ShowInterstitial_LevelLOad);
  r.method("ShowInterstitial_LevelEnd", &AdManager::ShowInterstitial_LevelEnd);
  r.method("ShowInterstitial_Pause", &AdManager::ShowInterstitial_Pause);
  r.method("show_custom_inst", &AdManager::show_custom_inst);
  r.method("HideBanner", &AdManager::HideBanner);
  r.method("IsRewardedVideiLoaded_Victory", &AdManager::IsRewardedVideiLoaded_Victory);
  r.method("IsRewardedVideiLoaded_NotEnoughCoins", &AdManager::IsRewardedVideiLoaded_NotEnoughCoins);
  r.method("ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory);
  r.method("ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins);
  r.method("SHOW_Init", &AdManager::SHOW_Init);
  r.method("SHOW_Banner_Test", &AdManager::SHOW_Banner_Test);
  // A static member belongs to no instance, so it is registered under its full name in the shared
  // table instead of through r.field.
  engine::StaticFields::instance().add("AdManager.IsBannerOnScreen", &AdManager::IsBannerOnScreen);
}
