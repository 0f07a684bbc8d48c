/*
 * Sends a start event only when the level number equals the stored counter, then advances that
 * counter, so a replayed level is not reported again. It also defines the tag lookup that the
 * failure reporter shares.
 */
#include "ads/level_start_analytics.h"

#include "ads/get_data_from_server.h"
#include "ads/level_analytics_support.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/analytics.h"

Get_Data_From_Server* ads::find_downloader(engine::World& world) {
  engine::GameObject* obj = world.find_with_tag(Get_Data_From_Server::kTag);
  return obj ? obj->get<Get_Data_From_Server>() : nullptr;
}

void level_Start_analytics::start() {
  Get_Data_From_Server* server = ads::find_downloader(world());
  auto* store = engine::prefs::ProfileStore::current();
  int n = GameManager::level_no;
  const int c = store ? store->get_int(keys::level_start_count, 0) : 0;
  // Writes back to the shared level number: 0 becomes 1 here, even when no event follows.
  if (n <= 0) n = ++GameManager::level_no;
  // With the counter at 3, replaying level 2 sends nothing.
  if (n != c || !server || !store) return;
  world().service<services::Analytics>().custom_event(server->account_name_is + "_Level_Start", {{"level_number", c}});
  store->set_int(keys::level_start_count, c + 1);
}
