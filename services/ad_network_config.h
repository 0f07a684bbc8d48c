#pragma once
// The ad network's placements and their behaviour, from a data file in the assets
// ("ad_network.json"): what kind each placement is, how often a load is filled, how long
// a load takes and how long a show runs.
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class PlacementKind { Interstitial, Rewarded, Banner };
const char* placement_kind_name(PlacementKind kind);

struct PlacementConfig {
  std::string id;
  PlacementKind kind = PlacementKind::Interstitial;
  float fill_rate = 1.0f;           // chance that a load is filled, 0..1
  float load_seconds = 1.0f;        // real time from the request to the answer
  float length_seconds = 5.0f;      // a show's length; auto mode closes it then
  float close_after_seconds = 5.0f;  // CLOSE is enabled from then on; before the length it skips
};

struct AdNetworkConfig {
  float init_seconds = 0.5f;  // real time from initialize to its answer
  std::vector<PlacementConfig> placements;

  const PlacementConfig* find(std::string_view id) const;

  // Throws std::runtime_error naming the source and the fault.
  static AdNetworkConfig parse(const std::string& text, const std::string& source);
  static AdNetworkConfig load_asset(const std::string& relative = "ad_network.json");
};

}  // namespace services
