/*
 * Turns a package id given by the caller into a store address and opens it through the platform
 * service, or logs a warning and opens nothing.
 */
#include "ads/open_adv_games.h"

#include "ads/ad_layer_data.h"
#include "ads/campaign_list.h"
#include "ads/links.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/world.h"

// Only an id that passes the package-id grammar ever joins an address.
void open_adv_games::open_link(const std::string& pkg_id) {
  // store_page() makes the same test and answers "" on failure; testing here first means that an
  // empty address is not passed to open_url().
  if (!ads::is_valid_package_id(pkg_id)) {
    engine::log_warning("open_adv_games: \"", pkg_id, "\" is not a package id; nothing opened");
    return;
  }
  auto& platform = world().service<engine::platform::Platform>();
  if (links::running_on_iphone())
    platform.open_url(ads::AdLayerData::get().store.ios_app_prefix + pkg_id);
  else
    platform.open_url(links::store_page(pkg_id));
}

void open_adv_games::reflect(engine::Reflect<open_adv_games>& r) {
  r.name("open_adv_games");
  r.method("open_link", &open_adv_games::open_link);
}
