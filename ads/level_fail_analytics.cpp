/*
 * One pass in start() reads the stored failure counter of the current level, sends it as a custom
 * event and then stores the counter raised by one.
 */
#include "ads/level_fail_analytics.h"

#include "ads/get_data_from_server.h"
#include "ads/level_analytics_support.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/analytics.h"

void Level_Fail_Analytics::start() {
  const int n = GameManager::level_no;
  // Only campaign levels 1 to 5 keep failure counters; 0 and below are no level at all.
  if (n < 1 || n > 5) return;
  Get_Data_From_Server* server = ads::find_downloader(world());
  auto* store = engine::prefs::ProfileStore::current();
  if (!server || !store) return;
  const std::string key = keys::level_fail_count(n);
  const int f = store->get_int(key, 0);
  world().service<services::Analytics>().custom_event(server->account_name_is + "_Level_no_" + std::to_string(n),
                                                      {{"_Fail_count_is", f}});
  // Stored after the event is sent, so the reported count leaves out the present failure: the
  // first failure of level 3 sends 0 and stores 1.
  store->set_int(key, f + 1);
}
