/*
 * Turns the JSON text of the placements into an AdNetworkConfig, checking values before they are
 * stored. load_asset reads the file and hands its text to parse, which walks the list once and
 * looks up each new id through find among the entries already accepted. Optional values that are
 * absent keep their defaults, and the first bad value ends the parse, so a half-filled config is
 * never returned.
 */
#include "services/ad_network_config.h"

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/data_entry.h"

namespace services {
namespace {

float seconds(const engine::DataEntry& e, const char* key, float fallback) {
  const nlohmann::json* v = e.find(key);
  if (!v) return fallback;
  // The read below needs a number, so this relies on fail not returning.
  if (!v->is_number()) e.fail(std::string(key) + " must be a number of seconds");
  const float s = v->get<float>();
  // Negated so that a NaN, which fails both comparisons, is rejected too.
  if (!(s >= 0.0f && s <= 3600.0f)) e.fail(std::string(key) + " must lie between 0 and 3600");
  return s;
}

}  // namespace

const char* placement_kind_name(PlacementKind kind) {
  switch (kind) {
    case PlacementKind::Interstitial: return "interstitial";
    case PlacementKind::Rewarded: return "rewarded";
    case PlacementKind::Banner: return "banner";
  }
  return "?";
}

// The pointer leads into the placements vector, so it holds only until that vector grows or the
// config goes away. Null means an unknown id.
const PlacementConfig* AdNetworkConfig::find(std::string_view id) const {
  for (const PlacementConfig& p : placements)
    if (p.id == id) return &p;
  return nullptr;
}

AdNetworkConfig AdNetworkConfig::parse(const std::string& text, const std::string& source) {
  const nlohmann::json root = engine::parse_data(text, source);
  if (!root.is_object()) throw std::runtime_error(source + ": must be an object");
  engine::DataEntry top(root, source);
  top.only({"init_seconds", "placements"});
  AdNetworkConfig config;
  config.init_seconds = seconds(top, "init_seconds", config.init_seconds);
  const nlohmann::json& list = top.required("placements");
  if (!list.is_array() || list.empty()) top.fail("placements must be a non-empty list");
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) top.fail("placements[" + std::to_string(i) + "] must be an object");
    engine::DataEntry e(list[i], source + ": placements[" + std::to_string(i) + "]");
    e.only({"id", "kind", "fill_rate", "load_seconds", "length_seconds", "close_after_seconds"});
    PlacementConfig p;
    const nlohmann::json& id = e.required("id");
    if (!id.is_string() || id.get<std::string>().empty()) e.fail("id must be a non-empty text");
    p.id = id.get<std::string>();
    if (config.find(p.id)) e.fail("id \"" + p.id + "\" appears twice");
    const nlohmann::json& kind = e.required("kind");
    const std::string k = kind.is_string() ? kind.get<std::string>() : "";
    if (k == "interstitial") p.kind = PlacementKind::Interstitial;
    else if (k == "rewarded") p.kind = PlacementKind::Rewarded;
    else if (k == "banner") p.kind = PlacementKind::Banner;
    else e.fail("kind must be interstitial, rewarded or banner");
    if (const nlohmann::json* fill = e.find("fill_rate")) {
      // Compared as double, because 1.00000001 would round to exactly 1 as a float and pass.
      if (!fill->is_number() || fill->get<double>() < 0.0 || fill->get<double>() > 1.0)
        e.fail("fill_rate must be a number from 0 to 1");
      p.fill_rate = fill->get<float>();
    }
    p.load_seconds = seconds(e, "load_seconds", p.load_seconds);
    p.length_seconds = seconds(e, "length_seconds", p.length_seconds);
    // Falls back to the length just read, so it must come after that line: a length of 30 without
    // close_after_seconds gives 30, not the struct's 5.
    p.close_after_seconds = seconds(e, "close_after_seconds", p.length_seconds);
    config.placements.push_back(std::move(p));
  }
  return config;
}

AdNetworkConfig AdNetworkConfig::load_asset(const std::string& relative) {
  const std::string path = engine::asset_path(relative);
  return parse(engine::read_text_file(path), path);
}

}  // namespace services
