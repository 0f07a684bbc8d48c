/*
 * Turns the armory's JSON text into an ArmoryData, refusing anything out of shape before a caller
 * can see it. Data goes from read() to parse_weapon() for each list entry and from there to
 * parse_steps() for each of the three stats, with Entry doing the range checks on whole numbers.
 * The context string grows on the way down, so a message can point at the weapon and the stat. The
 * result is built complete or not at all; lookups by weapon number or stat word then answer with
 * pointers into it.
 */
#include "frontend/armory_data.h"

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/data_entry.h"
#include "frontend/profile_keys.h"

namespace frontend {

using nlohmann::json;

namespace {

// A price or a count: a whole number from 0 to a billion.
constexpr long long kMaxAmount = 1000000000LL;
// Levels index the weapons' upgrade lists; no list is anywhere near this long.
constexpr int kMaxLevel = 100;

class Entry : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;

  int whole(const json& v, const std::string& what, long long low, long long high) const {
    // A number written with a fraction, such as 3.0, is refused too, as JSON parsing stores it as
    // floating point.
    if (!v.is_number_integer()) fail(what + " must be a whole number");
    const long long n = v.get<long long>();
    // An unsigned value too big for long long turns negative in the conversion
    // (18446744073709551615 becomes -1); the sign test catches that even where `low` is itself
    // negative.
    if ((v.is_number_unsigned() && n < 0) || n < low || n > high)
      fail(what + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    // The cast keeps the value because the limits passed in this file stay within int, the largest
    // being kMaxAmount.
    return static_cast<int>(n);
  }
  int whole(const char* key, long long low, long long high) const { return whole(required(key), key, low, high); }
};

StatSteps parse_steps(const json& value, const std::string& where) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object with \"initial\", \"final\" and \"prices\"");
  e.only({"initial", "final", "prices"});
  StatSteps s;
  s.initial = e.whole("initial", 0, kMaxLevel);
  s.final = e.whole("final", 0, kMaxLevel);
  if (s.initial > s.final) e.fail("initial must not exceed final");
  const json& prices = e.required("prices");
  if (!prices.is_array()) e.fail("prices must be a list of whole numbers");
  // One price per level counted from 0, so a final level of 3 needs 4 entries and prices[3]
  // exists. Levels below `initial` need an entry as well.
  if (prices.size() != static_cast<size_t>(s.final) + 1)
    e.fail("prices must have final + 1 = " + std::to_string(s.final + 1) + " entries, not " +
           std::to_string(prices.size()));
  for (size_t i = 0; i < prices.size(); ++i)
    s.prices.push_back(e.whole(prices[i], "prices entry " + std::to_string(i), 0, kMaxAmount));
  return s;
}

ArmoryWeapon parse_weapon(const json& value, const std::string& where) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object");
  e.only({"name", "price", "videos", keys::stat_clipsize, keys::stat_damage, keys::stat_stability});
  ArmoryWeapon w;
  const json& name = e.required("name");
  if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > 64)
    e.fail("name must be a text of 1 to 64 characters");
  w.name = name.get<std::string>();
  w.price = e.whole("price", 0, kMaxAmount);
  // The one optional key of a weapon; when absent, the count stays 0.
  if (const json* videos = e.find("videos")) w.videos = e.whole(*videos, "videos", 0, 100);
  w.clipsize = parse_steps(e.required(keys::stat_clipsize), where + ": " + keys::stat_clipsize);
  w.damage = parse_steps(e.required(keys::stat_damage), where + ": " + keys::stat_damage);
  w.stability = parse_steps(e.required(keys::stat_stability), where + ": " + keys::stat_stability);
  return w;
}

ArmoryData read(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Entry top(root, source_name);
  if (!root.is_object()) top.fail("must hold an object with \"weapons\"");
  top.only({"weapons"});
  const json& weapons = top.required("weapons");
  if (!weapons.is_array() || weapons.empty() || weapons.size() > 64)
    top.fail("weapons must be a list of 1 to 64 weapons");
  ArmoryData data;
  for (size_t i = 0; i < weapons.size(); ++i)
    data.weapons.push_back(parse_weapon(weapons[i], source_name + ": weapon " + std::to_string(i + 1)));
  return data;
}

}  // namespace

const StatSteps* ArmoryWeapon::stat(std::string_view word) const {
  if (word == keys::stat_clipsize) return &clipsize;
  if (word == keys::stat_damage) return &damage;
  if (word == keys::stat_stability) return &stability;
  return nullptr;
}

// Numbers start at 1: number 1 gives weapons[0], while 0 and count() + 1 give null. The pointer is
// good only while the list is neither changed nor destroyed.
const ArmoryWeapon* ArmoryData::weapon(int number) const {
  if (number < 1 || number > count()) return nullptr;
  return &weapons[static_cast<size_t>(number - 1)];
}

ArmoryData parse_armory_data(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] { return read(json_text, source_name); });
}

ArmoryData load_armory_data(const std::string& path) { return parse_armory_data(engine::read_text_file(path), path); }

// Loaded on the first call and shared from then on. If loading throws, the static stays unset and
// the next call tries again.
const ArmoryData& default_armory_data() {
  static const ArmoryData data = load_armory_data(engine::asset_path("armory.json"));
  return data;
}

}  // namespace frontend
