/*
 * Answers AdManager's custom-interstitial event by drawing an eligible house picture, hiding the
 * banner and putting the picture on screen until one of the buttons closes it. The local pictures
 * are copied in awake and overlaid with downloaded ones in start, so the draw works on this
 * instance's own set. Every way of closing ends in close_btn, which hides the picture and then
 * settles the banner according to IsInGame. The static custom_ins_started is raised once a picture
 * has been chosen and dropped by the button handlers.
 */
#include "ads/custom_interstitial.h"

#include "ads/ad_manager.h"
#include "ads/banner_handler_script.h"
#include "ads/get_data_from_server.h"
#include "ads/ad_layer_data.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/ui/raw_image.h"
#include "engine/world.h"

bool Custom_Interstitial::custom_ins_started = false;

bool Custom_Interstitial::reachable() { return world().service<engine::net::ReachabilityMonitor>().reachable(); }

void Custom_Interstitial::awake() {
  ads_obj = world().find_with_tag(Get_Data_From_Server::kTag);
  if (ads_obj.get()) pictures = ads::local_house_pictures();  // ads off: nothing is read
  custom_ins_started = false;
  // Comes after the ads_obj lookup because, with IsInGame still false, it ends in Hide_Banner,
  // which reaches the AdManager through ads_obj.
  close_btn();
}

void Custom_Interstitial::on_enable() {
  if (engine::GameObject* o = world().find_with_tag(Get_Data_From_Server::kTag))
    server_obj = o->get<Get_Data_From_Server>();
  // The token is kept so that on_disable removes exactly this subscription; each enable makes a
  // new one.
  token_ = AdManager::On_Show_Custom_Interstitial.subscribe(*this, [this] { Show_Custom_Interstitial(); });
  if (ads_obj.get() && !reachable()) close_btn();  // ads off: closed since creation, nothing asked
}

void Custom_Interstitial::on_disable() {
  AdManager::On_Show_Custom_Interstitial.unsubscribe(token_);
  token_ = 0;
}

void Custom_Interstitial::start() {
  // Overlays the copy made in awake, so the shared local set stays unchanged. Only pictures that
  // have arrived by now are taken.
  if (Get_Data_From_Server* server = server_obj.get()) ads::lay_server_pictures_over(pictures, *server);
  // Any one panel reference set and open is enough: a screen need not have all six.
  for (const engine::ObjectRef* p : {&LevelStartPanel, &PausePanel, &VictoryPanel, &FailPanel, &SettingsPanel,
                                     &RateUsPanel})
    if (const engine::GameObject* panel = p->get(); panel && panel->active_in_hierarchy()) IsInGame = true;
}

void Custom_Interstitial::Show_Custom_Interstitial() {
  if (!reachable()) {
    close_btn();
    return;
  }
  const std::string own = ads::own_store_page(server_obj.get());
  // A slot needs both a picture and a link, and the link must not be this game's own page. If only
  // slots 2 and 5 pass, the draw is between those two; 0 means that none passed.
  const int a = ads::draw_eligible(random_, ads::kHousePictures, [&](int i) {
    return pictures.inst_images[i] && !pictures.links[i].empty() && pictures.links[i] != own;
  });
  if (a == 0) {  // nothing to promote: closed at once
    close_btn();
    return;
  }
  if (engine::GameObject* ring = TimerImageObj.get()) ring->set_active(true);
  custom_ins_started = true;
  Hide_Banner();
  // Texture and link come from the same slot, so open_game leads to the game in the picture. The
  // object is activated last, with its texture already set.
  engine::ui::RawImage* bg = inst_bg.get();
  if (bg) bg->texture = pictures.inst_images[a];
  SelectedLink = pictures.links[a];
  if (bg) bg->game_object().set_active(true);
}

void Custom_Interstitial::open_game() {
  if (!SelectedLink.empty()) world().service<engine::platform::Platform>().open_url(SelectedLink);
  custom_ins_started = false;
  close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
  custom_ins_started = false;
  close_btn();
}

void Custom_Interstitial::open_privacy() {
  const std::string& page = ads::AdLayerData::get().store.ad_network_privacy_link;
  if (!page.empty()) world().service<engine::platform::Platform>().open_url(page);
  UI_Close_btn();
}

// Leaves custom_ins_started alone, so a handler that ends a shown picture clears the flag itself
// before calling this.
void Custom_Interstitial::close_btn() {
  if (engine::ui::RawImage* bg = inst_bg.get()) bg->game_object().set_active(false);
  if (IsInGame) ShowBannerRespectively();
  else Hide_Banner();
}

// The first open panel in list order decides, and the search ends there even if that panel has no
// BannerHandlerScript. With PausePanel and SettingsPanel both open, PausePanel's policy applies.
// The banner is hidden only when no panel is open.
void Custom_Interstitial::ShowBannerRespectively() {
  for (const engine::ObjectRef* p : {&LevelStartPanel, &PausePanel, &VictoryPanel, &FailPanel, &SettingsPanel,
                                     &RateUsPanel}) {
    engine::GameObject* panel = p->get();
    if (!panel || !panel->active_in_hierarchy()) continue;
    if (BannerHandlerScript* handler = panel->get<BannerHandlerScript>()) handler->apply();
    return;
  }
  Hide_Banner();
}

void Custom_Interstitial::Hide_Banner() {
  engine::GameObject* o = ads_obj.get();
  if (!o) return;
  AdManager::IsBannerOnScreen = false;
  if (AdManager* manager = o->get<AdManager>()) manager->HideBanner();
}

void Custom_Interstitial::Show_Banner(int banner_type) {
  if (engine::GameObject* o = ads_obj.get())
    if (AdManager* manager = o->get<AdManager>()) manager->ShowBanner(static_cast<BANNERTYPE>(banner_type));
}

void Custom_Interstitial::reflect(engine::Reflect<Custom_Interstitial>& r) {
  r.name("Custom_Interstitial");
  r.field("IsInGame", &Custom_Interstitial::IsInGame);
  r.field("SelectedLink", &Custom_Interstitial::SelectedLink);
  r.method("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial);
  r.method("open_game", &Custom_Interstitial::open_game);
  r.method("UI_Close_btn", &Custom_Interstitial::UI_Close_btn);
  r.method("open_privacy", &Custom_Interstitial::open_privacy);
  r.method("close_btn", &Custom_Interstitial::close_btn);
  r.method("ShowBannerRespectively", &Custom_Interstitial::ShowBannerRespectively);
  r.method("Hide_Banner", &Custom_Interstitial::Hide_Banner);
  r.method("Show_Banner", &Custom_Interstitial::Show_Banner);
  engine::StaticFields::instance().add("Custom_Interstitial.custom_ins_started", &Custom_Interstitial::custom_ins_started);
}
