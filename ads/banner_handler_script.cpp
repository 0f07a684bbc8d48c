/*
 * Applies a panel's banner choice when the panel is enabled, then keeps the house banner in step
 * with the network's. apply() finds the service object, takes the network's banner down, and
 * either asks AdManager for the wanted kind or shuts the house banner off. update() then polls
 * AdManager::IsBannerOnScreen while IsAdmob and CanDoCHeck both hold.
 */
#include "ads/banner_handler_script.h"

#include "ads/ad_manager.h"
#include "ads/custom_banner_timer.h"
#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

void BannerHandlerScript::suppress_house_banner() {
  if (MyBannerOption == BANNEROPTION::ShowBanner) return;
  if (custom_banner_timer* house = banner_script.get()) {
    // Stopping alone would not last: on_btn_banner() could start the strip again while this flag
    // is true.
    house->CanShowCustomBanner = false;
    house->stop();
  }
}

void BannerHandlerScript::awake() { suppress_house_banner(); }
void BannerHandlerScript::start() { suppress_house_banner(); }

void BannerHandlerScript::hide_network_banner() {
  if (engine::GameObject* o = ads_obj.get())
    if (AdManager* manager = o->get<AdManager>()) manager->HideBanner();
}

void BannerHandlerScript::apply() {
  // Has to precede hide_network_banner(), which reaches the manager through ads_obj.
  ads_obj = world().find_with_tag(Get_Data_From_Server::kTag);
  IsAdmob = CanDoCHeck = MyBannerTypeToShow != BANNERTYPE::DefaultBanner;
  hide_network_banner();
  engine::GameObject* o = ads_obj.get();
  AdManager* manager = o ? o->get<AdManager>() : nullptr;
  if (MyBannerOption == BANNEROPTION::ShowBanner) {
    // Set before the manager is asked, because its custom banner event leads to on_btn_banner(),
    // which stops the strip while the flag is false.
    if (custom_banner_timer* house = banner_script.get()) house->CanShowCustomBanner = true;
    if (!manager) return;
    if (MyBannerTypeToShow == BANNERTYPE::MainMenuBanner)
      manager->ShowBannerMainMenu(BANNERPOSITION::Default);
    else if (MyBannerTypeToShow == BANNERTYPE::InGameBanner)
      manager->ShowBannerInGame(BANNERPOSITION::Default);
    else
      manager->ShowBanner(MyBannerTypeToShow);
    return;
  }
  engine::log_debug(MyBannerOption == BANNEROPTION::HideBanner ? "ComeToMe" : "ComeToMe 1");
  hide_network_banner();
  if (custom_banner_timer* house = banner_script.get()) {
    house->CanShowCustomBanner = false;
    house->stop();
  }
  CanDoCHeck = false;
}

void BannerHandlerScript::on_enable() { apply(); }

void BannerHandlerScript::update() {
  if (!IsAdmob || !CanDoCHeck || !ads_obj.get()) return;  // ads off: no banner of either kind
  // Starting at 40, the count reaches 1 after 39 updates and the 40th makes the first check. The
  // reset to 40 is lowered to 39 in the same update, so later checks come 39 updates apart.
  // Without a house banner there is no reset, and each update tries again.
  if (count < 2) {
    if (custom_banner_timer* house = banner_script.get()) {
      if (AdManager::IsBannerOnScreen) house->stop();
      else house->on_btn_banner();
      count = kCheckFrames;
    }
  }
  --count;
}

void BannerHandlerScript::on_disable() { hide_network_banner(); }

void BannerHandlerScript::reflect(engine::Reflect<BannerHandlerScript>& r) {
  r.name("BannerHandlerScript");
  r.field("IsAdmob", &BannerHandlerScript::IsAdmob);
  r.field("CanDoCHeck", &BannerHandlerScript::CanDoCHeck);
  r.field("count", &BannerHandlerScript::count);
  r.method("apply", &BannerHandlerScript::apply);
  r.method("stop_banner_check", &BannerHandlerScript::stop_banner_check);
}
