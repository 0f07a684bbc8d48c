/*
 * Runs the boot sequence: awake settles the starting coins and the country flag, then start deals
 * with consent, seeds the profile and begins loading the next scene. Consent reaches consent_taken
 * either from start, when an answer is stored, or from yes_consent, when the player taps. The load
 * does not wait for that answer; it only holds back the scene's activation until now_start is
 * called. `start_ad_layer` has to be connected before start, since a stored answer uses it at
 * once.
 */
#include "frontend/preloadingscene.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "frontend/audio_rule.h"
#include "frontend/first_run_defaults.h"
#include "frontend/profile_keys.h"
#include "frontend/start_up.h"

using engine::prefs::ProfileStore;

bool preloadingscene::ignore_country = false;

namespace {
constexpr const char* kAdsTag = "ads_obj";
constexpr const char* kMainCameraTag = "MainCamera";
constexpr int kTestingCoins = 999999;
constexpr int kTestingCoinsKept = 20;
constexpr int kReleaseCoins = 10;
}  // namespace

int preloadingscene::stored_consent() {
  // Without a profile store the answer counts as not asked, so the dialog is shown.
  const ProfileStore* store = ProfileStore::current();
  if (!store || !store->has_key(keys::PlayerConsent)) return -1;
  return store->get_int(keys::PlayerConsent) != 0 ? 1 : 0;
}

void preloadingscene::testing_mode() {
  can_ignour_country = true;
  // With doNotIncreaseCoins set a testing profile is seeded with 20 coins, otherwise with 999999.
  default_coins = doNotIncreaseCoins ? kTestingCoinsKept : kTestingCoins;
}

void preloadingscene::awake() {
  if (world().service<engine::platform::Platform>().is_development_build()) {
    testing_mode();
  } else {
    // Both branches set the flag and the coins, so values given to these fields before awake do
    // not survive it.
    can_ignour_country = false;
    default_coins = kReleaseCoins;
  }
}

void preloadingscene::MakeTestingModeEnable() {
  // Testing mode exists in the development flavour only, and only before the defaults.
  if (!world().service<engine::platform::Platform>().is_development_build()) {
    engine::log_info("boot: testing mode is not available in a release build");
    return;
  }
  // Once start has run, default_coins has already been handed to start_up and a change would come
  // too late.
  if (started_) return;
  testing_mode();
}

void preloadingscene::start() {
  if (!ads_obj) ads_obj = world().find_with_tag(kAdsTag);
  // 1. The consent: asked only while no answer is stored.
  if (stored_consent() >= 0) {
    if (engine::GameObject* d = dialog.get()) d->set_active(false);
    // On this path the ad layer starts before start_up writes the defaults.
    consent_taken();
  } else if (engine::GameObject* d = dialog.get()) {
    d->set_active(true);
  }
  // 2. and 3. The country flag and the first-run defaults.
  ignore_country = can_ignour_country;
  started_ = true;
  if (ProfileStore* store = ProfileStore::current())
    frontend::start_up(*store, {default_coins, can_show_direct_rate_us});
  else
    engine::log_debug("boot: no profile store, first-run defaults not written");
  // 4. The main menu, held back until the bar is full.
  asyncOperation = world().load_scene_async(next_scene);
  if (!asyncOperation) {
    engine::log_error("boot: no scene \"", next_scene, "\" to load");
    return;
  }
  // now_start may have been called while there was no load to release; release_asked_ carries that
  // request over to here.
  asyncOperation->allow_scene_activation = release_asked_;
}

void preloadingscene::consent_taken() {
  if (consent_known_) return;
  // Set before anything else, so a repeated call, or a yes_consent arriving later, returns early
  // and the ad layer is not started twice.
  consent_known_ = true;
  if (!ads_obj) ads_obj = world().find_with_tag(kAdsTag);
  if (engine::GameObject* ads = ads_obj.get()) {
    if (ProfileStore* store = ProfileStore::current()) store->delete_key(keys::CounterForLevelStart);
    if (start_ad_layer) start_ad_layer(*ads);
  }
  start_loading();
}

void preloadingscene::yes_consent(int temp) {
  // A second tap (or both buttons at once) must not answer again.
  if (consent_known_) return;
  // The answer must be stored before consent_taken, because the ad layer started there reads it
  // from the store. Any nonzero temp is kept as 1.
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::PlayerConsent, temp != 0 ? 1 : 0);
  if (engine::GameObject* d = dialog.get()) d->set_active(false);
  consent_taken();
  if (engine::GameObject* camera = world().find_with_tag(kMainCameraTag))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void preloadingscene::start_loading() {
  if (engine::GameObject* panel = loading_panel.get()) panel->set_active(true);
}

void preloadingscene::now_start() {
  // The request is remembered even without a load, so now_start and start may come in either
  // order.
  release_asked_ = true;
  if (asyncOperation) asyncOperation->allow_scene_activation = true;
}

void preloadingscene::reflect(engine::Reflect<preloadingscene>& r) {
  r.name("preloadingscene");
  r.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us);
  r.field("can_ignour_country", &preloadingscene::can_ignour_country);
  r.field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins);
  r.field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker);
  r.field("ads_obj", &preloadingscene::ads_obj);
  r.field("loading_panel", &preloadingscene::loading_panel);
  r.field("dialog", &preloadingscene::dialog);
  r.field("default_coins", &preloadingscene::default_coins);
  r.field("next_scene", &preloadingscene::next_scene);
  r.method("consent_taken", &preloadingscene::consent_taken);
  r.method("yes_consent", &preloadingscene::yes_consent);
  r.method("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
  r.method("start_loading", &preloadingscene::start_loading);
  r.method("now_start", &preloadingscene::now_start);
  r.method("consent_answer", &preloadingscene::consent_answer);
  engine::StaticFields::instance().add("preloadingscene.ignore_country", &preloadingscene::ignore_country);
}
