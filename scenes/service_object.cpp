/*
 * Sets up the ad and statistics services and the objects that carry them. build_service_object
 * configures the services and makes one tagged object that outlives scene changes, start_ads then
 * starts the network through it, and build_scene_ad_layer makes a separate object for the scene at
 * hand. With the ad mode Off the first returns null and the last leaves out read_date.
 */
#include "scenes/service_object.h"

#include "ads/ad_layer_data.h"
#include "ads/ad_manager.h"
#include "ads/ads_count_analytics.h"
#include "ads/get_data_from_server.h"
#include "ads/level_start_analytics.h"
#include "ads/links.h"
#include "ads/rate_us_check.h"
#include "ads/read_date.h"
#include "ads/server_calling.h"
#include "ads/share.h"
#include "ads/tessel_ads.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/remote_config.h"
#include "services/service_settings.h"
#include "services/share_service.h"

namespace scenes {

engine::GameObject* build_service_object(engine::World& world) {
  const auto& settings = world.service<services::ServiceSettings>();
  if (settings.ad_mode == services::AdMode::Off) return nullptr;
  // The tag serves as the key: the object survives scene loads, so a later call gets it back and
  // nothing is configured twice.
  if (engine::GameObject* existing = world.find_with_tag(Get_Data_From_Server::kTag)) return existing;

  auto& network = world.service<services::AdNetwork>();
  try {
    network.configure(services::AdNetworkConfig::load_asset(), settings.seed, settings.ad_mode, settings.windowed);
  } catch (const std::exception& e) {
    engine::log_error(e.what(), "; no ads this run");
    // No object has been made yet, so callers must accept null, and a later call tries again.
    return nullptr;
  }
  std::string why;
  if (!world.service<services::RemoteConfig>().set_source(settings.remote_config, &why))
    engine::log_error("remote configuration ", settings.remote_config, ": ", why);
  auto& analytics = world.service<services::Analytics>();
  analytics.open(settings.analytics_path.empty() ? ":memory:" : settings.analytics_path);
  world.service<services::ShareService>().set_windowed(settings.windowed);

  engine::World::Batch batch(world);
  engine::GameObject& o = world.create_object(Get_Data_From_Server::kTag);
  o.set_tag(Get_Data_From_Server::kTag);  // found by the scene's behaviours waking beside it
  auto& downloader = o.add<Get_Data_From_Server>();
  downloader.account_is = ads::AdLayerData::get().account;
  downloader.content_url_override = settings.content_url;
  // The XOR gives the downloader a seed different from the network's, yet the same for the same
  // setting: 0 becomes 0xc0de.
  downloader.seed(settings.seed ^ 0xc0de);
  o.add<AdManager>();
  auto& tessel = o.add<TesselAds>();
  tessel.GameId = ads::AdLayerData::get().game_id;
  o.add<Ads_Count_Analytics>().server_script = downloader;
  world.dont_destroy_on_load(o);
  return &o;
}

void start_ads(engine::World& world, engine::GameObject& service_object) {
  auto* network = world.find_service<services::AdNetwork>();
  if (!network || network->started()) return;
  const auto* store = engine::prefs::ProfileStore::current();
  // No store, no stored answer or an answer of 0 all count as no consent, and that is passed on
  // before InitializeAds runs.
  const bool consent = store && store->has_key(keys::PlayerConsent) && store->get_int(keys::PlayerConsent, 0) != 0;
  network->set_metadata("gdpr", "consent", consent ? "true" : "false");
  if (auto* manager = service_object.get<AdManager>()) manager->InitializeAds();
}

engine::GameObject& build_scene_ad_layer(engine::World& world) {
  // Not kept across scene loads here; each call makes a new one.
  engine::GameObject& o = world.create_object("AdLayer");
  o.add<links>();
  o.add<Share>();
  // With ads off no outside service is asked for anything.
  if (world.service<services::ServiceSettings>().ad_mode != services::AdMode::Off) o.add<read_date>();
  o.add<ServerCalling>();
  o.add<rate_us_check>();
  o.add<level_Start_analytics>();
  return o;
}

}  // namespace scenes
