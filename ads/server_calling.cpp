/*
 * Looks up the downloader by its tag and, at start, runs those of its routines that are still due.
 */
#include "ads/server_calling.h"

#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/world.h"

void ServerCalling::find_downloader() {
  if (engine::GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag))
    server_script = ads->get<Get_Data_From_Server>();
}

void ServerCalling::awake() {
  if (!server_script) find_downloader();
}

// Searches again even when a reference is set; if no tagged object exists, the old reference
// stays.
void ServerCalling::on_enable() { find_downloader(); }

void ServerCalling::start() {
  Get_Data_From_Server* server = server_script.get();
  if (!server) return;
  // Until the links are there, only this routine starts; the icon and image checks are left out.
  if (!server->LinksGot) {
    start_routine(server->DownloadNativeGameID(), "DownloadNativeGameID");
    return;
  }
  if (!server->NativeIconGot) start_routine(server->CallToDownloadNativeIcons(), "CallToDownloadNativeIcons");
  if (Get_Data_From_Server::inst_counter <= 1) start_routine(server->DownloadInstImage(), "DownloadInstImage");
}

void ServerCalling::reflect(engine::Reflect<ServerCalling>& r) {
  r.name("ServerCalling");
  r.field("server_script", &ServerCalling::server_script);
}
