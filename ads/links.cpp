/*
 * Copies the store addresses from the ad layer data into each instance, then publishes the ones
 * for the chosen platform in static strings that buttons elsewhere read. Because those strings are
 * shared, the last instance to publish decides their value. store_page() needs no instance and
 * builds the page of another game.
 */
#include "ads/links.h"

#include "ads/ad_layer_data.h"
#include "ads/campaign_list.h"
#include "engine/net/url.h"

std::string links::rate_us_link;
std::string links::more_games_link;
std::string links::more_games_link1;
std::string links::privacy_link;

links::links() {
  const ads::StoreLinks& s = ads::AdLayerData::get().store;
  // The shared links start as the catalogue and the privacy page, before any links wakes.
  static const bool seeded = [&] {
    // The static initialiser runs at the first construction only, so later instances leave both
    // links alone; the empty test keeps a value set before that.
    if (more_games_link1.empty()) more_games_link1 = s.android_more_games;
    privacy_link = s.privacy_link;
    return true;
  }();
  (void)seeded;
  plate_form = s.plate_form;
  android_app_link = s.android_app_link;
  android_more_games = s.android_more_games;
  ios_rate_app = s.ios_rate_app;
  ios_more_app = s.ios_more_app;
  amazon_app_link = s.amazon_app_link;
  amazon_more_games = s.amazon_more_games;
}

// Only this pass may set more_games_link1, so a value given to it between awake() and start()
// survives the second pass.
void links::awake() { publish(true); }
void links::start() { publish(false); }

void links::publish(bool with_second_more_games) {
  if (plate_form == 0) {
    rate_us_link = android_app_link;
    more_games_link = android_more_games;
    if (with_second_more_games) more_games_link1 = android_more_games;
  } else {
    // Any value but 0 lands here, and more_games_link1 keeps its seeded address.
    rate_us_link = amazon_app_link;
    more_games_link = amazon_more_games;
  }
  // Comes last because it replaces whichever pair was chosen above.
  if (running_on_iphone()) {
    const std::string& prefix = ads::AdLayerData::get().store.ios_app_prefix;
    rate_us_link = prefix + engine::net::encode_query_value(ios_rate_app);
    more_games_link = prefix + engine::net::encode_query_value(ios_more_app);
    if (with_second_more_games) more_games_link1 = more_games_link;
  }
}

std::string links::store_page(std::string_view package_id) {
  if (!ads::is_valid_package_id(package_id)) return {};
  return ads::AdLayerData::get().store.android_details_prefix + engine::net::encode_query_value(package_id);
}

void links::reflect(engine::Reflect<links>& r) {
  r.name("links");
  r.field("plate_form", &links::plate_form);
  r.field("android_app_link", &links::android_app_link);
  r.field("android_more_games", &links::android_more_games);
  r.field("ios_rate_app", &links::ios_rate_app);
  r.field("ios_more_app", &links::ios_more_app);
  r.field("amazon_app_link", &links::amazon_app_link);
  r.field("amazon_more_games", &links::amazon_more_games);
  // The shared strings belong to no instance, so they are registered apart, under names that carry
  // the class.
  auto& statics = engine::StaticFields::instance();
  statics.add("links.rate_us_link", &links::rate_us_link);
  statics.add("links.more_games_link", &links::more_games_link);
  statics.add("links.more_games_link1", &links::more_games_link1);
  statics.add("links.privacy_link", &links::privacy_link);
}
