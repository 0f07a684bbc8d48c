/*
 * On enable it fills a table of promoted games and shows one random eligible slot; update() counts
 * down and has rotate() draw the next. The slot number in rand ties the parts together: rotate()
 * sets it, and open_link() opens the page of that same slot, so a tap follows the game on display.
 */
#include "ads/native_icon_ad.h"

#include "ads/ad_layer_data.h"
#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

void native_icon_ad::on_enable() {
  if (!world().service<engine::net::ReachabilityMonitor>().reachable()) {
    game_object().set_active(false);
    return;
  }
  games = ads::local_house_games();
  if (engine::GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag))
    server_script = ads->get<Get_Data_From_Server>();
  // Laid over the local games, so this must follow the local fill; with server_games_off the local
  // table stays as it is.
  if (Get_Data_From_Server* server = server_script.get(); server && !server_games_off)
    ads::lay_server_games_over(games, *server);
  // Needed before the first rotate(), which skips slots whose link equals this page.
  own_page_ = ads::own_store_page(server_script.get());
  rotating_ = true;
  rotate();
}

void native_icon_ad::start() {
  if (engine::GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag))
    server_script = ads->get<Get_Data_From_Server>();
}

void native_icon_ad::rotate() {
  // Only slots holding another game than this one; with none the rotation ends.
  rand = ads::draw_eligible(random_, ads::kHouseGames, [&](int i) {
    return games.game_images[i] && games.games_links[i] != own_page_;
  });
  // Slots count from 1, so 0 means that no slot was eligible; rotation stays off until the next
  // on_enable().
  if (rand == 0) {
    rotating_ = false;
    return;
  }
  if (auto* image = icon.get()) {
    image->sprite = games.game_images[rand];
    if (auto* text = game_name.get()) text->set_text(games.game_names[rand]);
  } else if (world().service<engine::platform::Platform>().is_development_build()) {
    engine::log_error("Icon or game name ", game_object().name(), " is not assigned");
  }
  // Starts a full interval and drops any overshoot: a timer at -0.1 goes back to 2.0, not 1.9.
  next_in_ = kRotationSeconds;
}

void native_icon_ad::update() {
  if (!rotating_) return;
  next_in_ -= world().time().delta_time;
  if (next_in_ <= 0) rotate();
}

void native_icon_ad::on_disable() { rotating_ = false; }

void native_icon_ad::open_link() {
  // rand is 0 until a slot is drawn and is also a reflected field, so its range is tested before
  // it indexes the table.
  if (rand < 1 || rand > ads::kHouseGames || games.games_links[rand].empty()) return;
  world().service<engine::platform::Platform>().open_url(games.games_links[rand]);
}

void native_icon_ad::open_sponsored_link() {
  const std::string& page = ads::AdLayerData::get().store.ad_network_privacy_link;
  if (!page.empty()) world().service<engine::platform::Platform>().open_url(page);
}

void native_icon_ad::reflect(engine::Reflect<native_icon_ad>& r) {
  r.name("native_icon_ad");
  r.field("server_games_off", &native_icon_ad::server_games_off);
  r.field("rand", &native_icon_ad::rand);
  r.method("open_link", &native_icon_ad::open_link);
  r.method("open_sponsored_link", &native_icon_ad::open_sponsored_link);
}
