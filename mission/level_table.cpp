/*
 * Reads a JSON rule with optional overrides and expands it into arrays indexed by level number.
 * Parsing checks each field's type, range and order as it goes, and building checks the caps again
 * because a rule can also reach it directly, without JSON. For each level the builder works out a
 * rank, reads the curves at that rank and clamps the counts to the caps. Overrides then replace
 * single entries, and the distance bands are compared last, when both sources have had their say.
 */
#include "mission/level_table.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/data_entry.h"
#include "engine/assets.h"

using nlohmann::json;

namespace {

// The ladder is generated in memory: a small file could otherwise ask for billions of
// waves. The caps bound the product, not only each factor.
constexpr long long kMaxLevels = 100000;
// The product uses max_waves, not the waves the curve really yields: at the full 100000 levels,
// max_waves can be 10 at most.
constexpr long long kMaxWaveRecords = 1000000;

std::string too_many_waves(long long levels, long long max_waves) {
  return "levels times max_waves must not exceed " + std::to_string(kMaxWaveRecords) + " waves (" +
         std::to_string(levels) + " levels of up to " + std::to_string(max_waves) + ")";
}

// Floored curve values: a knot of exactly 2 must give 2 despite float steps in between.
int floor_count(float v) { return static_cast<int>(std::floor(v + 1e-4f)); }

// std::to_string writes six decimals, so 2.500000 becomes 2.5 and 100.000000 becomes 100. The
// point stops the trimming of zeros and is dropped afterwards, so zeros before it survive.
std::string number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// One JSON object read field by field; every fault names the file and where in it.
class Reader : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;
  // A value written 2.0 is refused too, since the JSON library stores it as a float. The limit of
  // one million either way keeps the cast to int exact.
  int whole(const json& v, const std::string& what) const {
    if (!v.is_number_integer()) fail(what + " must be a whole number");
    const auto n = v.get<long long>();
    // A number past the signed range would wrap into it.
    if (n < -1000000 || n > 1000000 || (v.is_number_unsigned() && n < 0)) fail(what + " is out of range");
    return static_cast<int>(n);
  }
  int whole(const char* key) const { return whole(required(key), key); }
  // Whole numbers are accepted here as well. The value is checked as a double first, then narrowed
  // to float.
  float real(const json& v, const std::string& what) const {
    if (!v.is_number()) fail(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) fail(what + " is out of range");
    return static_cast<float>(d);
  }
  float real(const char* key) const { return real(required(key), key); }

  // A non-empty list of [rank, value] knots with rising ranks and values of at least
  // `least`; `rising` also forbids a value below the one before.
  LevelCurve curve(const char* key, float least, bool rising) const {
    const json& v = required(key);
    const std::string name = key;
    if (!v.is_array() || v.empty()) fail(name + " must be a non-empty list of [rank, value] pairs");
    LevelCurve c;
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string knot = name + " entry " + std::to_string(i);
      const json& k = v[i];
      if (!k.is_array() || k.size() != 2) fail(knot + " must be a [rank, value] pair");
      float rank = real(k[0], knot + " rank");
      float value = real(k[1], knot + " value");
      if (rank < 0) fail(knot + " rank must not be negative");
      if (value < least) fail(knot + " value must be at least " + number(least));
      if (!c.knots.empty()) {
        // The ranks are compared after narrowing to float, so two that differ only beyond float
        // precision are refused too. LevelCurve::at divides by the gap between neighbours and
        // relies on it being above zero.
        if (rank <= c.knots.back().first) fail(knot + " rank must be above the rank before it");
        if (rising && value < c.knots.back().second) fail(knot + " value must not fall below the value before it");
      }
      c.knots.emplace_back(rank, value);
    }
    return c;
  }
};

// Checks the shape only. The caps belong to the rule, so a wave of 0 soldiers passes here and is
// refused in build_level_table.
std::vector<Waves> parse_waves(const Reader& r, const json& v) {
  if (!v.is_array() || v.empty()) r.fail("waves must be a non-empty list of [soldiers, snipers] pairs");
  std::vector<Waves> waves;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string where = "waves entry " + std::to_string(i);
    const json& w = v[i];
    if (!w.is_array() || w.size() != 2) r.fail(where + " must be a [soldiers, snipers] pair");
    waves.push_back({r.whole(w[0], where + " soldiers"), r.whole(w[1], where + " snipers")});
  }
  return waves;
}

// Keeps each setting optional, so the builder can tell a value that was left out from one set to
// 0. Negative distances and levels outside the campaign get through here and are refused by the
// builder.
LevelOverride parse_override(const json& v, const std::string& where) {
  Reader r(v, where);
  if (!v.is_object()) r.fail("must be an object");
  r.only({"level", "waves", "min_distance", "max_distance", "enemies_in_level"});
  LevelOverride o;
  o.level = r.whole("level");
  if (const json* w = r.find("waves")) o.waves = parse_waves(r, *w);
  if (const json* d = r.find("min_distance")) o.min_distance = r.real(*d, "min_distance");
  if (const json* d = r.find("max_distance")) o.max_distance = r.real(*d, "max_distance");
  if (const json* n = r.find("enemies_in_level")) o.enemies_in_level = r.whole(*n, "enemies_in_level");
  // An entry with nothing but a level would change nothing, so it is reported instead of being
  // passed over.
  if (!o.waves && !o.min_distance && !o.max_distance && !o.enemies_in_level)
    r.fail("sets nothing besides its level");
  return o;
}

}  // namespace

// Needs knots sorted by rising rank. With knots (0, 2) and (10, 4), rank 5 gives 2 + 2 * 5 / 10 =
// 3. A single knot gives a constant, and a curve without knots gives 0.
float LevelCurve::at(float rank) const {
  if (knots.empty()) return 0;
  if (rank <= knots.front().first) return knots.front().second;
  for (size_t i = 1; i < knots.size(); ++i) {
    const auto& [x1, y1] = knots[i];
    if (rank <= x1) {
      const auto& [x0, y0] = knots[i - 1];
      return y0 + (y1 - y0) * (rank - x0) / (x1 - x0);
    }
  }
  return knots.back().second;
}

// With 10 levels per mission and a setback of 3, level 10 has rank 9 and level 11 (mission 1,
// within 0) drops to rank 7. Levels below 1 count as level 1, and the inner max avoids dividing by
// zero for a rule that was never checked.
int LevelRule::rank(int level) const {
  const int index = std::max(level, 1) - 1;
  const int mission = index / std::max(levels_per_mission, 1);
  const int within = index % std::max(levels_per_mission, 1);
  return mission * (levels_per_mission - mission_setback) + within;
}

// Sums the waves themselves, so an enemies_in_level override has no effect on the result. A level
// outside the table, 0 included, gives 0.
int LevelTable::hostiles(int level, bool with_snipers) const {
  if (level < 1 || level >= static_cast<int>(levels.size())) return 0;
  int n = 0;
  for (const Waves& w : levels[static_cast<size_t>(level)].NumOfWaves)
    n += w.NumOfEnemiesInWave + (with_snipers ? w.NumOfSniperEnemies : 0);
  return n;
}

LevelTable build_level_table(const LevelRule& rule, const std::vector<LevelOverride>& overrides,
                             const std::string& source_name) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(source_name + ": " + what); };
  if (rule.missions < 1) fail("missions must be positive");
  if (rule.levels_per_mission < 1) fail("levels_per_mission must be positive");
  if (rule.mission_setback < 0 || rule.mission_setback >= rule.levels_per_mission)
    fail("mission_setback must be at least 0 and below levels_per_mission");
  if (rule.max_waves < 1) fail("max_waves must be positive");
  if (rule.max_soldiers_per_wave < 1) fail("max_soldiers_per_wave must be positive");
  if (rule.max_snipers_per_wave < 0) fail("max_snipers_per_wave must not be negative");
  // Widened before multiplying, because the product of two ints may not fit an int. level_count()
  // multiplies as int, so it is called only after this cap has held.
  const long long levels = static_cast<long long>(rule.missions) * rule.levels_per_mission;
  if (levels > kMaxLevels)
    fail("missions times levels_per_mission must not exceed " + std::to_string(kMaxLevels) + " levels");
  if (levels * rule.max_waves > kMaxWaveRecords) fail(too_many_waves(levels, rule.max_waves));

  const int count = rule.level_count();
  // One slot more than there are levels, so the level number is the index.
  const auto size = static_cast<size_t>(count) + 1;
  LevelTable t;
  t.levels.resize(size);
  t.min_distance.assign(size, 0.0f);
  t.max_distance.assign(size, 0.0f);
  t.enemies_in_level.assign(size, 0);
  for (int level = 1; level <= count; ++level) {
    const auto i = static_cast<size_t>(level);
    const float rank = static_cast<float>(rule.rank(level));
    // At least one wave is kept even if the curve gives less, which list.front() below depends on.
    // The clamp also needs max_waves to be 1 or more, as checked above.
    const int waves = std::clamp(floor_count(rule.waves.at(rank)), 1, rule.max_waves);
    // Left unrounded so that fractions add up across waves: a first value of 2.5 with 0.5 added
    // per wave gives 2, 3, 3 soldiers, while rounding it first would give 2, 2, 3.
    const float first = rule.first_wave_soldiers.at(rank);
    const int snipers = std::clamp(floor_count(rule.snipers_per_wave.at(rank)), 0, rule.max_snipers_per_wave);
    auto& list = t.levels[i].NumOfWaves;
    for (int w = 0; w < waves; ++w) {
      const int soldiers = floor_count(first + rule.soldiers_added_per_wave * static_cast<float>(w));
      list.push_back({std::clamp(soldiers, 1, rule.max_soldiers_per_wave), snipers});
    }
    t.min_distance[i] = rule.min_distance.at(rank);
    // Rank decides, not level number, so a setback can remove the bound again. With 10 levels per
    // mission, a setback of 3 and a threshold of 8, levels 9 and 10 are bounded but level 11, at
    // rank 7, is not.
    t.max_distance[i] = rank >= static_cast<float>(rule.max_distance_from_rank) ? rule.max_distance.at(rank) : 0.0f;
    t.enemies_in_level[i] = list.front().NumOfEnemiesInWave;
  }

  // A level may appear once only, so the result does not depend on the order of the overrides.
  std::set<int> seen;
  for (size_t n = 0; n < overrides.size(); ++n) {
    const LevelOverride& o = overrides[n];
    const std::string where = "overrides entry " + std::to_string(n) + ": ";
    // Must come before the level is used as an index below.
    if (o.level < 1 || o.level > count)
      fail(where + "level " + std::to_string(o.level) + " is not a level (1 to " + std::to_string(count) + ")");
    if (!seen.insert(o.level).second) fail(where + "level " + std::to_string(o.level) + " is overridden twice");
    const auto i = static_cast<size_t>(o.level);
    if (o.waves) {
      if (o.waves->empty()) fail(where + "waves must not be empty");
      if (static_cast<int>(o.waves->size()) > rule.max_waves)
        fail(where + "waves has " + std::to_string(o.waves->size()) + " waves, more than max_waves " +
             std::to_string(rule.max_waves));
      for (size_t w = 0; w < o.waves->size(); ++w) {
        const Waves& wave = (*o.waves)[w];
        const std::string at = where + "waves entry " + std::to_string(w);
        // Generated counts are clamped into the caps, but hand-written ones outside them stop the
        // build.
        if (wave.NumOfEnemiesInWave < 1 || wave.NumOfEnemiesInWave > rule.max_soldiers_per_wave)
          fail(at + " soldiers must be 1 to max_soldiers_per_wave " + std::to_string(rule.max_soldiers_per_wave));
        if (wave.NumOfSniperEnemies < 0 || wave.NumOfSniperEnemies > rule.max_snipers_per_wave)
          fail(at + " snipers must be 0 to max_snipers_per_wave " + std::to_string(rule.max_snipers_per_wave));
      }
      // The whole wave list is replaced, not merged, and the single-wave count follows the new
      // first wave. An explicit enemies_in_level must therefore be applied later: waves [[4, 0],
      // [6, 1]] give 4 unless that field says otherwise.
      t.levels[i].NumOfWaves = *o.waves;
      t.enemies_in_level[i] = o.waves->front().NumOfEnemiesInWave;
    }
    if (o.min_distance) {
      if (*o.min_distance < 0) fail(where + "min_distance must not be negative");
      t.min_distance[i] = *o.min_distance;
    }
    // Zero is accepted and lifts the upper bound for this level, whatever the rule gave.
    if (o.max_distance) {
      if (*o.max_distance < 0) fail(where + "max_distance must not be negative");
      t.max_distance[i] = *o.max_distance;
    }
    if (o.enemies_in_level) {
      if (*o.enemies_in_level < 1 || *o.enemies_in_level > rule.max_soldiers_per_wave)
        fail(where + "enemies_in_level must be 1 to max_soldiers_per_wave " +
             std::to_string(rule.max_soldiers_per_wave));
      t.enemies_in_level[i] = *o.enemies_in_level;
    }
  }

  // Runs after the overrides because one may move just one end of a band: a rule band of 20 to 40
  // with min_distance overridden to 50 fails here. Equal ends pass.
  for (int level = 1; level <= count; ++level) {
    const auto i = static_cast<size_t>(level);
    if (t.max_distance[i] > 0 && t.max_distance[i] < t.min_distance[i])
      fail("level " + std::to_string(level) + ": max_distance " + number(t.max_distance[i]) +
           " is below min_distance " + number(t.min_distance[i]));
  }
  return t;
}

namespace {

// Reads the fields in dependency order: the setback check needs levels_per_mission, and the wave
// cap needs the level count. Messages about a single field thus come before those about a
// combination.
LevelTableSource read_level_source(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Reader r(root, source_name);
  if (!root.is_object()) r.fail("must hold an object with the level rule");
  r.only({"missions", "levels_per_mission", "mission_setback", "max_waves", "max_soldiers_per_wave",
          "max_snipers_per_wave", "waves", "first_wave_soldiers", "soldiers_added_per_wave", "snipers_per_wave",
          "min_distance", "max_distance", "max_distance_from_rank", "overrides"});
  LevelTableSource s;
  LevelRule& rule = s.rule;
  rule.missions = r.whole("missions");
  if (rule.missions < 1) r.fail("missions must be positive");
  rule.levels_per_mission = r.whole("levels_per_mission");
  if (rule.levels_per_mission < 1) r.fail("levels_per_mission must be positive");
  const long long levels = static_cast<long long>(rule.missions) * rule.levels_per_mission;
  if (levels > kMaxLevels)
    r.fail("missions times levels_per_mission must not exceed " + std::to_string(kMaxLevels) + " levels");
  rule.mission_setback = r.whole("mission_setback");
  if (rule.mission_setback < 0 || rule.mission_setback >= rule.levels_per_mission)
    r.fail("mission_setback must be at least 0 and below levels_per_mission");
  rule.max_waves = r.whole("max_waves");
  if (rule.max_waves < 1) r.fail("max_waves must be positive");
  if (levels * rule.max_waves > kMaxWaveRecords) r.fail(too_many_waves(levels, rule.max_waves));
  rule.max_soldiers_per_wave = r.whole("max_soldiers_per_wave");
  if (rule.max_soldiers_per_wave < 1) r.fail("max_soldiers_per_wave must be positive");
  rule.max_snipers_per_wave = r.whole("max_snipers_per_wave");
  if (rule.max_snipers_per_wave < 0) r.fail("max_snipers_per_wave must not be negative");
  // The least values match the lower clamps in the builder: 1 for waves and soldiers, 0 for
  // snipers.
  rule.waves = r.curve("waves", 1, true);
  rule.first_wave_soldiers = r.curve("first_wave_soldiers", 1, true);
  rule.soldiers_added_per_wave = r.real("soldiers_added_per_wave");
  if (rule.soldiers_added_per_wave < 0) r.fail("soldiers_added_per_wave must not be negative");
  rule.snipers_per_wave = r.curve("snipers_per_wave", 0, true);
  rule.min_distance = r.curve("min_distance", 0, true);
  // The one curve allowed to fall as rank rises, so the band may narrow on harder levels.
  rule.max_distance = r.curve("max_distance", 0, false);
  rule.max_distance_from_rank = r.whole("max_distance_from_rank");
  if (rule.max_distance_from_rank < 0) r.fail("max_distance_from_rank must not be negative");

  // The list is optional; without it the rule alone fills the table.
  if (const json* list = r.find("overrides")) {
    if (!list->is_array()) r.fail("overrides must be a list");
    for (size_t i = 0; i < list->size(); ++i)
      s.overrides.push_back(parse_override((*list)[i], source_name + ": overrides entry " + std::to_string(i)));
  }
  return s;
}

}  // namespace

// Stops before building, so override caps and distance bands have not been checked in what it
// returns.
LevelTableSource parse_level_source(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] { return read_level_source(json_text, source_name); });
}

// Building stays inside the wrapper, so its errors take the same route as the parser's.
LevelTable parse_level_table(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] {
    LevelTableSource s = read_level_source(json_text, source_name);
    return build_level_table(s.rule, s.overrides, source_name);
  });
}

// The path doubles as the source name in error messages.
LevelTable load_level_table(const std::string& path) { return parse_level_table(engine::read_text_file(path), path); }
