#pragma once
// The ad layer's configuration from "ad_layer.json" in the assets: this build's package id
// and publisher account, the account table (code and campaign base address), the store
// links and the ad network's game id. Read once per program.
#include <string>
#include <vector>

namespace ads {

struct AccountRow {
  std::string code;  // prefixes every analytics event name
  std::string base;  // campaign base address ending in "/", or ""
};

struct StoreLinks {
  std::string android_details_prefix;  // ends in "store/apps/details?id="
  std::string ios_app_prefix;          // ends in "app/id"
  std::string android_app_link, android_more_games, ios_rate_app, ios_more_app, amazon_app_link, amazon_more_games;
  std::string privacy_link, ad_network_privacy_link;
  int plate_form = 0;  // 0 android, 1 amazon
};

struct AdLayerData {
  std::string package_id;
  int account = 0;
  std::vector<AccountRow> accounts;
  std::string game_id;
  StoreLinks store;

  // Throws std::runtime_error naming the file and the fault.
  static AdLayerData parse(const std::string& text, const std::string& source);
  // The asset, read on first use; empty (with an error line) when it is broken.
  static const AdLayerData& get();
};

}  // namespace ads
