/*
 * Turns the JSON text into a checked AdLayerData and shares one copy of it with the whole program.
 * get() reads the asset on its first call and hands the text to parse(), which checks each object
 * before wrapping it in a DataEntry and copies the values out. A failed check throws, and get()
 * turns that into a log line and an empty result, so callers must cope with empty fields.
 */
#include "ads/ad_layer_data.h"

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/data_entry.h"
#include "engine/log.h"

namespace ads {
namespace {

// The checks here rely on fail() throwing, since the code after them reads the value as a string.
// may_be_empty lifts the emptiness test but still demands a string.
std::string text_of(const engine::DataEntry& e, const char* key, bool may_be_empty = false) {
  const nlohmann::json& v = e.required(key);
  if (!v.is_string() || (!may_be_empty && v.get<std::string>().empty())) e.fail(std::string(key) + " must be a text");
  return v.get<std::string>();
}

}  // namespace

AdLayerData AdLayerData::parse(const std::string& text, const std::string& source) {
  const nlohmann::json root = engine::parse_data(text, source);
  // Thrown directly because the DataEntry that reports the other faults does not exist yet.
  if (!root.is_object()) throw std::runtime_error(source + ": must be an object");
  engine::DataEntry top(root, source);
  top.only({"package_id", "account", "accounts", "game_id", "store"});
  AdLayerData d;
  d.package_id = text_of(top, "package_id");
  d.game_id = text_of(top, "game_id");
  const nlohmann::json& account = top.required("account");
  if (!account.is_number_integer()) top.fail("account must be a row number");
  d.account = account.get<int>();
  const nlohmann::json& rows = top.required("accounts");
  if (!rows.is_array()) top.fail("accounts must be a list");
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].is_object()) top.fail("accounts[" + std::to_string(i) + "] must be an object");
    // The extended source puts the row into the message: a fault in the third row is reported
    // under "accounts[2]".
    engine::DataEntry e(rows[i], source + ": accounts[" + std::to_string(i) + "]");
    e.only({"code", "base"});
    AccountRow row{text_of(e, "code"), text_of(e, "base", true)};
    // The emptiness test comes first because back() on an empty string is undefined. "" and "a/b/"
    // pass, "a/b" is refused.
    if (!row.base.empty() && row.base.back() != '/') e.fail("base must end in /");
    d.accounts.push_back(std::move(row));
  }
  const nlohmann::json& store = top.required("store");
  if (!store.is_object()) top.fail("store must be an object");
  engine::DataEntry s(store, source + ": store");
  s.only({"android_details_prefix", "ios_app_prefix", "android_app_link", "android_more_games", "ios_rate_app",
          "ios_more_app", "amazon_app_link", "amazon_more_games", "privacy_link", "ad_network_privacy_link",
          "plate_form"});
  StoreLinks& l = d.store;
  l.android_details_prefix = text_of(s, "android_details_prefix");
  l.ios_app_prefix = text_of(s, "ios_app_prefix");
  l.android_app_link = text_of(s, "android_app_link");
  l.android_more_games = text_of(s, "android_more_games");
  l.ios_rate_app = text_of(s, "ios_rate_app");
  l.ios_more_app = text_of(s, "ios_more_app");
  l.amazon_app_link = text_of(s, "amazon_app_link");
  l.amazon_more_games = text_of(s, "amazon_more_games");
  l.privacy_link = text_of(s, "privacy_link");
  l.ad_network_privacy_link = text_of(s, "ad_network_privacy_link");
  const std::string platform = text_of(s, "plate_form");
  // An unknown name is refused instead of leaving the default 0, which would mean android.
  if (platform == "android") l.plate_form = 0;
  else if (platform == "amazon") l.plate_form = 1;
  else s.fail("plate_form must be android or amazon");
  return d;
}

const AdLayerData& AdLayerData::get() {
  // A broken file leaves the ad layer without accounts and links, never the game without a scene.
  static const AdLayerData data = [] {
    // The static's initializer runs once, even with several threads calling, so a failed parse is
    // remembered too and later calls get the same empty data.
    const std::string path = engine::asset_path("ad_layer.json");
    try {
      return parse(engine::read_text_file(path), path);
    } catch (const std::exception& e) {
      engine::log_error(e.what(), "; the ad layer runs without accounts and store links");
      return AdLayerData{};
    }
  }();
  return data;
}

}  // namespace ads
