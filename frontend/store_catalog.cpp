/*
 * Reads the store's JSON into a StoreCatalog and checks it strictly on the way.
 * default_store_catalog loads the file, parse_store_catalog wraps the reading, and read_catalog
 * goes down through the panel and the price sets, which share Entry::offers for their common part.
 * Each level first checks that it has an object, then refuses unknown keys, then reads the values
 * with their limits.
 */
#include "frontend/store_catalog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets.h"
#include "engine/data_entry.h"

namespace frontend {

using nlohmann::json;

namespace {

// The profile values a price set may write on first run: the store's own keys.
constexpr std::string_view kFirstRunKeys[] = {"total_coins",     "air_strike_count", "medic_pack_count",
                                              "armour_selected", "armour_equipped",  "rate_us_pressed"};

// Joins a JSON value to the place name used in its error messages. The checks here and in the
// readers below rely on fail not returning: the code after each one goes on as if the value were
// good.
class Entry : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;

  int whole(const json& v, const std::string& what, long long lo, long long hi) const {
    if (!v.is_number_integer()) fail(what + " must be a whole number");
    // nlohmann::json keeps non-negative numbers as unsigned, and converting a huge one to long
    // long could wrap: 18446744073709551615 would become -1, which first_run accepts. Comparing it
    // unsigned first prevents that; hi must therefore not be negative.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi))
      fail(what + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    const auto n = v.get<long long>();
    if (n < lo || n > hi) fail(what + " must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    return static_cast<int>(n);
  }

  bool flag(const char* key) const {
    const json* v = find(key);
    // A missing flag means false; one that is present must be a real boolean, so 0 or 1 is
    // refused.
    if (!v) return false;
    if (!v->is_boolean()) fail(std::string(key) + " must be true or false");
    return v->get<bool>();
  }

  std::vector<StorePack> packs(const char* key) const {
    const json& list = required(key);
    if (!list.is_array() || list.empty() || list.size() > StoreCatalog::kMaxPacks)
      fail(std::string(key) + " must be a list of 1 to " + std::to_string(StoreCatalog::kMaxPacks) + " packs");
    std::vector<StorePack> out;
    for (size_t i = 0; i < list.size(); ++i) {
      // Each pack gets its own place name, so a fault in the panel's second medic kit is reported
      // under "panel: medic_kits[1]" after the source name.
      Entry pack(list[i], where() + ": " + key + "[" + std::to_string(i) + "]");
      if (!list[i].is_object()) pack.fail("must be an object with \"items\" and \"price\"");
      pack.only({"items", "price"});
      out.push_back({pack.whole(pack.required("items"), "items", 1, StoreCatalog::kMaxItems),
                     pack.whole(pack.required("price"), "price", 0, StoreCatalog::kMaxPrice)});
    }
    return out;
  }

  void offers(StoreOffers& out) const {
    out.medic_kits = packs("medic_kits");
    out.air_strikes = packs("air_strikes");
    // The armour price is optional; when it is absent the default in StoreOffers stands.
    if (const json* armour = find("armour_price"))
      out.armour_price = whole(*armour, "armour_price", 0, StoreCatalog::kMaxPrice);
  }
};

StoreOffers read_panel(const json& value, const std::string& where) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object with \"medic_kits\" and \"air_strikes\"");
  e.only({"medic_kits", "air_strikes", "armour_price"});
  StoreOffers out;
  e.offers(out);
  return out;
}

StorePriceSet read_price_set(const json& value, const std::string& where) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object with \"name\", \"medic_kits\" and \"air_strikes\"");
  e.only({"name", "medic_kits", "air_strikes", "armour_price", "dims_message", "more_games_button", "first_run"});
  StorePriceSet out;
  const json& name = e.required("name");
  // The type test has to come first, because get_ref throws its own type error on a value that is
  // not a string.
  if (!name.is_string() || name.get_ref<const std::string&>().empty() || name.get_ref<const std::string&>().size() > 32)
    e.fail("name must be a text of 1 to 32 characters");
  out.name = name.get<std::string>();
  e.offers(out);
  out.dims_message = e.flag("dims_message");
  out.more_games_button = e.flag("more_games_button");
  if (const json* first = e.find("first_run")) {
    if (!first->is_object()) e.fail("first_run must be an object of profile values");
    for (auto it = first->begin(); it != first->end(); ++it) {
      bool known = false;
      for (std::string_view k : kFirstRunKeys) known = known || k == it.key();
      if (!known) e.fail("first_run: \"" + it.key() + "\" is not a value the store keeps");
      // Values from -1 up are accepted here, while prices start at 0. The pairs follow the sorted
      // key order of nlohmann::json objects, not the order in the file.
      out.first_run.emplace_back(it.key(), e.whole(it.value(), "first_run: " + it.key(), -1, StoreCatalog::kMaxPrice));
    }
  }
  return out;
}

StoreCatalog read_catalog(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Entry top(root, source_name);
  if (!root.is_object()) top.fail("must hold an object with \"panel\" and \"price_sets\"");
  top.only({"panel", "price_sets"});
  StoreCatalog catalog;
  catalog.panel = read_panel(top.required("panel"), source_name + ": panel");
  const json& sets = top.required("price_sets");
  if (!sets.is_array() || sets.empty() || sets.size() > 8) top.fail("price_sets must be a list of 1 to 8 price sets");
  for (size_t i = 0; i < sets.size(); ++i) {
    StorePriceSet set = read_price_set(sets[i], source_name + ": price_sets[" + std::to_string(i) + "]");
    // The look-up covers only the sets added so far, so it must come before push_back, or each set
    // would find itself.
    if (catalog.price_set(set.name)) top.fail("price_sets: \"" + set.name + "\" is named twice");
    catalog.price_sets.push_back(std::move(set));
  }
  return catalog;
}

}  // namespace

// The pointer leads into price_sets, so it is valid only while that vector is neither changed nor
// destroyed; an unknown name gives nullptr.
const StorePriceSet* StoreCatalog::price_set(std::string_view name) const {
  for (const StorePriceSet& s : price_sets)
    if (s.name == name) return &s;
  return nullptr;
}

StoreCatalog parse_store_catalog(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] { return read_catalog(json_text, source_name); });
}

const StoreCatalog& default_store_catalog() {
  // The file is read on the first call and the result kept for the rest of the run, so later edits
  // to it are not seen. If reading throws, the static stays uninitialised and the next call tries
  // again.
  static const StoreCatalog catalog = [] {
    const std::string path = engine::asset_path("store.json");
    return parse_store_catalog(engine::read_text_file(path), path);
  }();
  return catalog;
}

}  // namespace frontend
