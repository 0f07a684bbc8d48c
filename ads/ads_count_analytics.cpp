/*
 * Turns a source token into a profile counter and an analytics event. The event name starts with
 * the downloader's account_name_is, so Push_Ad_Data needs that component; start() looks it up, and
 * a push looks again while it is missing. With an unknown token, no downloader or no profile
 * store, nothing is sent or counted.
 */
#include "ads/ads_count_analytics.h"

#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "services/analytics.h"

namespace {

Get_Data_From_Server* find_downloader(engine::World& world) {
  engine::GameObject* ads = world.find_with_tag(Get_Data_From_Server::kTag);
  return ads ? ads->get<Get_Data_From_Server>() : nullptr;
}

}  // namespace

void Ads_Count_Analytics::start() { server_script = find_downloader(world()); }

void Ads_Count_Analytics::Push_Ad_Data(const std::string& Ad_is) {
  if (!server_script) server_script = find_downloader(world());
  struct Source {
    const char* token;
    const char* key;
    const char* suffix;
  };
  static constexpr Source kSources[] = {{"admob", keys::Admob_ad_count, "_For_Admob"},
                                        {"tessel", keys::Tessel_ad_count, "_For_Tessel"},
                                        {"home", keys::Home_ad_count, "_For_Home"},
                                        {"reward", keys::Reward_ad_count, "_For_Reward"}};
  const Source* source = nullptr;
  // Tokens match exactly and with case: "tessel" is found, "Tessel" is not.
  for (const Source& s : kSources)
    if (Ad_is == s.token) source = &s;
  Get_Data_From_Server* server = server_script.get();
  auto* store = engine::prefs::ProfileStore::current();
  if (!source || !server || !store) return;
  // This is the count before the current show: the first event carries 0 and leaves 1 in the
  // store, the second carries 1 and leaves 2.
  const int n = store->get_int(source->key, 0);
  world().service<services::Analytics>().custom_event(server->account_name_is + source->suffix, {{"_Ad_count", n}});
  store->set_int(source->key, n + 1);
}

void Ads_Count_Analytics::reflect(engine::Reflect<Ads_Count_Analytics>& r) {
  r.name("Ads_Count_Analytics");
  r.field("server_script", &Ads_Count_Analytics::server_script);
  r.method("Push_Ad_Data", &Ads_Count_Analytics::Push_Ad_Data);
}
