/*
 * Sends a level-complete event when the scene starts, provided the downloader exists and the level
 * is at or beyond the stored unlock count.
 */
#include "ads/level_complete_analytics.h"

#include "ads/get_data_from_server.h"
#include "ads/level_analytics_support.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/analytics.h"

void level_complete_analytics::start() {
  if (!ads::find_downloader(world())) return;
  const auto* store = engine::prefs::ProfileStore::current();
  const int unlocked = store ? store->get_int(keys::levels_unlocked, 0) : 0;
  // Replays of earlier levels are left out: with 3 unlocked, level 3 is reported and level 2 is
  // not. Without a profile store the threshold is 0.
  if (GameManager::level_no >= unlocked) push_level_complete_data(GameManager::level_no);
}

void level_complete_analytics::push_level_complete_data(int level_no) {
  // Looked up again because this method is also exposed through reflect and can be called without
  // start.
  Get_Data_From_Server* server = ads::find_downloader(world());
  if (!server) return;
  world().service<services::Analytics>().custom_event(server->account_name_is + "_Level_Complete",
                                                      {{"level_number", level_no}});
}

void level_complete_analytics::reflect(engine::Reflect<level_complete_analytics>& r) {
  r.name("level_complete_analytics");
  r.method("push_level_complete_data", &level_complete_analytics::push_level_complete_data);
}
