/*
 * Asks the downloader for a promoted link and opens it, or a general link when there is none; if
 * the network is unreachable at start, the button hides itself.
 */
#include "ads/top_new_games.h"

#include "ads/get_data_from_server.h"
#include "ads/links.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/world.h"

void Top_new_games::start() {
  if (!world().service<engine::net::ReachabilityMonitor>().reachable()) {
    game_object().set_active(false);
    return;
  }
  if (engine::GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag))
    server_script = ads->get<Get_Data_From_Server>();
}

void Top_new_games::open_top_new_game() {
  auto& platform = world().service<engine::platform::Platform>();
  Get_Data_From_Server* server = server_script.get();
  const std::string link = server ? server->get_me_random_inst_link() : std::string();
  // A missing downloader and an empty answer are treated alike.
  if (link.empty()) {
    platform.open_url(links::more_games_link1);
  } else if (server && link == links::store_page(server->my_package_id)) {
    // The promoted link is this game's own store page, so the player is sent to the more-games
    // link instead.
    platform.open_url(links::more_games_link);
  } else {
    // Only addresses built from validated package ids reach this slot.
    platform.open_url(link);
  }
}

void Top_new_games::reflect(engine::Reflect<Top_new_games>& r) {
  r.name("Top_new_games");
  r.field("server_script", &Top_new_games::server_script);
  r.method("open_top_new_game", &Top_new_games::open_top_new_game);
}
