// The level tables: the shipped rule's examples, growth along the ladder and the saw-tooth
// between missions, the caps, overrides, and the errors of broken files.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets.h"
#include "mission/level_table.h"

namespace {

using nlohmann::json;

// Checks the level tables from three sides: the shipped levels.json, a small rule built in code
// whose results can be worked out by hand, and JSON text broken one way at a time. The shipped
// file is read on first use and then shared read-only, so the tests may run in any order. Tables
// are indexed by level number, starting at 1. The error tests change a fresh copy of a valid
// document, parse it and compare the message, which pins the wording of the parser's errors as
// well.
const LevelTable& shipped() {
  static const LevelTable table = load_level_table(engine::asset_path("levels.json"));
  return table;
}
// Keeps the parsed source before it becomes tables, because the growth test needs the bare rule
// without its overrides. A static whose loading throws stays uninitialised, so a bad file fails
// each test that calls this, not just the first.
const LevelTableSource& shipped_source() {
  static const LevelTableSource source =
      parse_level_source(engine::read_text_file(engine::asset_path("levels.json")), "levels.json");
  return source;
}

std::vector<Waves> waves(std::initializer_list<std::pair<int, int>> list) {
  std::vector<Waves> out;
  for (auto [soldiers, snipers] : list) out.push_back({soldiers, snipers});
  return out;
}

TEST(LevelTable, ShippedRuleGivesTheDocumentedExamples) {
  const LevelTable& t = shipped();
  ASSERT_EQ(t.level_count(), 1485);
  // Index 0 is unused, so each array has one slot more than there are levels. A shorter one has to
  // stop the test here, because the rows below read up to index 1485.
  ASSERT_EQ(t.levels.size(), 1486u);
  ASSERT_EQ(t.min_distance.size(), 1486u);
  ASSERT_EQ(t.max_distance.size(), 1486u);
  ASSERT_EQ(t.enemies_in_level.size(), 1486u);
  EXPECT_TRUE(t.levels[0].NumOfWaves.empty()) << "entry 0 is not a level";
  // A max of 0 stands for no upper distance, as in levels 1, 9 and 10. The ladder drops back after
  // levels 495 and 990: the min distance goes from 14.28 to 12.86, and from 18 to 15.72.
  const struct {
    int level;
    std::vector<Waves> waves;
    float min, max;
  } cases[] = {
      {1, waves({{3, 0}}), 10, 0},
      {9, waves({{3, 0}}), 10.07f, 0},
      {10, waves({{3, 1}, {3, 1}}), 10.08f, 0},
      {31, waves({{3, 1}, {4, 1}}), 10.26f, 50.26f},
      {200, waves({{7, 1}, {7, 1}, {8, 1}, {8, 1}}), 11.72f, 51.72f},
      {494, waves({{8, 2}, {9, 2}, {9, 2}, {10, 2}}), 14.27f, 54.27f},
      {495, waves({{8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 3}}), 14.28f, 54.28f},  // hand-tuned
      {496, waves({{7, 1}, {8, 1}, {8, 1}, {9, 1}}), 12.86f, 52.86f},
      {990, waves({{10, 2}, {11, 2}, {11, 3}, {12, 3}, {12, 3}, {12, 3}}), 18, 57.14f},  // hand-tuned
      {991, waves({{9, 2}, {9, 2}, {10, 2}, {10, 2}, {11, 2}}), 15.72f, 55.72f},
      {1485, waves({{12, 3}, {12, 3}, {12, 3}, {12, 3}, {12, 3}, {12, 3}}), 20, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(t.levels[c.level].NumOfWaves, c.waves);
    EXPECT_NEAR(t.min_distance[c.level], c.min, 0.01f);
    EXPECT_NEAR(t.max_distance[c.level], c.max, 0.01f);
    // Holds the soldiers of the first wave, not of the whole level: 7 for level 200, though its
    // four waves bring 30.
    EXPECT_EQ(t.enemies_in_level[c.level], c.waves.front().NumOfEnemiesInWave);
  }
}

TEST(LevelTable, EveryLevelIsWithinTheCapsAndItsBandIsUsable) {
  const LevelTable& t = shipped();
  for (int level = 1; level <= t.level_count(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto& list = t.levels[level].NumOfWaves;
    ASSERT_GE(list.size(), 1u);
    ASSERT_LE(list.size(), 6u);
    for (const Waves& w : list) {
      EXPECT_GE(w.NumOfEnemiesInWave, 1);
      EXPECT_LE(w.NumOfEnemiesInWave, 12);
      EXPECT_GE(w.NumOfSniperEnemies, 0);
      EXPECT_LE(w.NumOfSniperEnemies, 3);
    }
    EXPECT_GE(t.min_distance[level], 10);
    EXPECT_LE(t.min_distance[level], 20);
    // A max of 0 means no bound and would fail the comparison. A real bound has to leave a band at
    // least 20 wide: a minimum of 11.72 needs a maximum of 31.72 or more.
    if (t.max_distance[level] > 0) {
      EXPECT_GE(t.max_distance[level], t.min_distance[level] + 20);
    }
    EXPECT_EQ(t.enemies_in_level[level], list.front().NumOfEnemiesInWave);
  }
}

// The rule alone (no hand-tuned levels): everything grows within a mission, and each
// mission starts easier than the previous one ended but harder than it started.
TEST(LevelTable, DifficultyRisesWithinEachMissionAndRestartsOnARisingLine) {
  const LevelRule& rule = shipped_source().rule;
  const LevelTable t = build_level_table(rule);
  const int per = rule.levels_per_mission;
  for (int m = 0; m < rule.missions; ++m) {
    // Starts at the mission's second level so that level - 1 belongs to the same mission. With 5
    // levels a mission, the second one compares 7 with 6 up to 10 with 9; the drop from 5 to 6 is
    // left to the later loop.
    for (int level = m * per + 2; level <= (m + 1) * per; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const auto& now = t.levels[level].NumOfWaves;
      const auto& before = t.levels[level - 1].NumOfWaves;
      // Waves may be added but not lost, and the inner loop relies on it: it walks the earlier
      // level's waves and uses the same index in the later one.
      ASSERT_GE(now.size(), before.size());
      for (size_t w = 0; w < before.size(); ++w) {
        EXPECT_GE(now[w].NumOfEnemiesInWave, before[w].NumOfEnemiesInWave);
        EXPECT_GE(now[w].NumOfSniperEnemies, before[w].NumOfSniperEnemies);
      }
      EXPECT_GE(t.hostiles(level, true), t.hostiles(level - 1, true));
      EXPECT_GE(t.min_distance[level], t.min_distance[level - 1]);
    }
  }
  for (int m = 1; m < rule.missions; ++m) {
    const int start = m * per + 1, previous_start = (m - 1) * per + 1, previous_end = m * per;
    SCOPED_TRACE("mission " + std::to_string(m + 1));
    EXPECT_LT(t.hostiles(start, true), t.hostiles(previous_end, true));
    EXPECT_GT(t.hostiles(start, true), t.hostiles(previous_start, true));
    EXPECT_GT(t.min_distance[start], t.min_distance[previous_start]);
  }
  EXPECT_GT(t.hostiles(t.level_count(), true), t.hostiles((rule.missions - 1) * per, true)) << "the ladder ends hardest";
}

TEST(LevelTable, CurvesInterpolateBetweenKnotsAndHoldBeyondThem) {
  // Knots are {rank, value} pairs in rising rank. Rank 15 lies halfway from 10 to 20 and gives 2 +
  // 0.5 * 2 = 3; rank 30 lies halfway from 20 to 40 and gives 4 + 0.5 * 0.5 = 4.25. Ranks 0 and
  // 100 lie outside the knots and take the nearest end value.
  LevelCurve c{{{10, 2}, {20, 4}, {40, 4.5f}}};
  EXPECT_FLOAT_EQ(c.at(0), 2);
  EXPECT_FLOAT_EQ(c.at(10), 2);
  EXPECT_FLOAT_EQ(c.at(15), 3);
  EXPECT_FLOAT_EQ(c.at(30), 4.25f);
  EXPECT_FLOAT_EQ(c.at(100), 4.5f);

  LevelRule r;
  r.missions = 3;
  r.levels_per_mission = 10;
  // Each mission moves the starting rank on by levels_per_mission - mission_setback, here 6, and
  // each level within it adds 1. So level 21 has rank 2 * 6 = 12, and level 30 has 12 + 9 = 21.
  r.mission_setback = 4;
  EXPECT_EQ(r.rank(1), 0);
  EXPECT_EQ(r.rank(10), 9);
  EXPECT_EQ(r.rank(11), 6) << "mission 2 starts 4 ranks below where mission 1 ended (+1)";
  EXPECT_EQ(r.rank(21), 12);
  EXPECT_EQ(r.rank(30), 21);
}

LevelRule small_rule() {
  // The second mission starts at rank 5 - 2 = 3, so ranks run from 0 to 7. The first wave has 2 +
  // rank soldiers before the cap, a wave is added every two ranks up to rank 4, and snipers come
  // in at rank 2.
  LevelRule r;
  r.missions = 2;
  r.levels_per_mission = 5;
  r.mission_setback = 2;
  r.max_waves = 3;
  r.max_soldiers_per_wave = 6;
  r.max_snipers_per_wave = 1;
  r.waves = {{{0, 1}, {4, 3}}};
  r.first_wave_soldiers = {{{0, 2}, {7, 9}}};
  r.soldiers_added_per_wave = 1;
  r.snipers_per_wave = {{{0, 0}, {2, 1}}};
  r.min_distance = {{{0, 10}}};
  r.max_distance = {{{0, 40}}};
  r.max_distance_from_rank = 3;
  return r;
}

TEST(LevelTable, GenerationRoundsDownAndClampsToTheCaps) {
  const LevelTable t = build_level_table(small_rule());
  ASSERT_EQ(t.level_count(), 10);
  EXPECT_EQ(t.levels[1].NumOfWaves, waves({{2, 0}}));
  EXPECT_EQ(t.levels[3].NumOfWaves, waves({{4, 1}, {5, 1}}));          // rank 2: 2 waves, 4 soldiers
  EXPECT_EQ(t.levels[5].NumOfWaves, waves({{6, 1}, {6, 1}, {6, 1}}));  // rank 4: capped at 6 a wave
  EXPECT_EQ(t.max_distance[3], 0) << "rank 2: no upper bound yet";
  EXPECT_EQ(t.max_distance[4], 40);
  EXPECT_EQ(t.levels[6].NumOfWaves, waves({{5, 1}, {6, 1}})) << "mission 2 starts at rank 3";
}

TEST(LevelTable, OverridesReplaceWhatTheyName) {
  LevelOverride o;
  o.level = 4;
  o.waves = waves({{5, 0}, {2, 1}});
  LevelOverride band;
  band.level = 2;
  band.min_distance = 15;
  band.max_distance = 30;
  LevelOverride single;
  single.level = 7;
  single.enemies_in_level = 3;
  const LevelTable plain = build_level_table(small_rule());
  const LevelTable t = build_level_table(small_rule(), {o, band, single});
  EXPECT_EQ(t.levels[4].NumOfWaves, *o.waves);
  EXPECT_EQ(t.enemies_in_level[4], 5);
  EXPECT_EQ(t.min_distance[4], plain.min_distance[4]) << "an override of waves leaves the band";
  EXPECT_EQ(t.min_distance[2], 15);
  EXPECT_EQ(t.max_distance[2], 30);
  EXPECT_EQ(t.levels[2].NumOfWaves, plain.levels[2].NumOfWaves);
  // Level 7 is at rank 4, so its first wave keeps 6 soldiers while enemies_in_level says 3. The
  // field can be set apart from the waves; when it isn't, it follows the first wave.
  EXPECT_EQ(t.enemies_in_level[7], 3);
  EXPECT_EQ(t.levels[7].NumOfWaves, plain.levels[7].NumOfWaves);
}

// A valid file to break one field at a time.
json valid_file() {
  // Has the numbers of small_rule plus one override on level 4, so levels 1 to 10 are valid. It is
  // parsed anew on each call, so an edit made for one case can't reach the next.
  return json::parse(R"({
    "missions": 2, "levels_per_mission": 5, "mission_setback": 2,
    "max_waves": 3, "max_soldiers_per_wave": 6, "max_snipers_per_wave": 1,
    "waves": [[0, 1], [4, 3]], "first_wave_soldiers": [[0, 2], [7, 9]], "soldiers_added_per_wave": 1,
    "snipers_per_wave": [[0, 0], [2, 1]], "min_distance": [[0, 10]], "max_distance": [[0, 40]],
    "max_distance_from_rank": 3,
    "overrides": [{"level": 4, "waves": [[5, 0], [2, 1]]}]
  })");
}

TEST(LevelTable, BrokenFilesNameTheFileAndTheField) {
  ASSERT_NO_THROW(parse_level_table(valid_file().dump(), "levels.json"));
  // Some messages depend on the ladder's numbers. The inverted band is reported at level 4 because
  // max_distance_from_rank is 3: levels 1 to 3 have ranks 0 to 2 and no upper bound to compare.
  const struct {
    const char* what;
    std::function<void(json&)> edit;
    const char* message;
  } cases[] = {
      {"no missions", [](json& j) { j.erase("missions"); }, "levels.json: missions is missing"},
      {"zero levels", [](json& j) { j["levels_per_mission"] = 0; }, "levels.json: levels_per_mission must be positive"},
      {"text count", [](json& j) { j["max_waves"] = "six"; }, "levels.json: max_waves must be a whole number"},
      {"setback too far", [](json& j) { j["mission_setback"] = 5; },
       "levels.json: mission_setback must be at least 0 and below levels_per_mission"},
      {"unknown field", [](json& j) { j["wave"] = 1; }, "levels.json: unknown field \"wave\""},
      {"empty curve", [](json& j) { j["waves"] = json::array(); },
       "levels.json: waves must be a non-empty list of [rank, value] pairs"},
      {"knot not a pair", [](json& j) { j["waves"][1] = json::array({4}); },
       "levels.json: waves entry 1 must be a [rank, value] pair"},
      {"ranks out of order", [](json& j) { j["first_wave_soldiers"][1][0] = 0; },
       "levels.json: first_wave_soldiers entry 1 rank must be above the rank before it"},
      {"falling curve", [](json& j) { j["snipers_per_wave"][1][1] = -1; },
       "levels.json: snipers_per_wave entry 1 value must be at least 0"},
      {"shrinking waves", [](json& j) { j["waves"][1][1] = 0.5; }, "levels.json: waves entry 1 value must be at least 1"},
      {"min distance falls", [](json& j) { j["min_distance"] = json::parse("[[0, 10], [5, 8]]"); },
       "levels.json: min_distance entry 1 value must not fall below the value before it"},
      {"band inverted", [](json& j) { j["max_distance"] = json::parse("[[0, 5]]"); },
       "levels.json: level 4: max_distance 5 is below min_distance 10"},
      {"override past the ladder", [](json& j) { j["overrides"][0]["level"] = 11; },
       "levels.json: overrides entry 0: level 11 is not a level (1 to 10)"},
      {"override twice", [](json& j) { j["overrides"].push_back(json::parse(R"({"level": 4, "min_distance": 3})")); },
       "levels.json: overrides entry 1: level 4 is overridden twice"},
      {"override too many waves", [](json& j) { j["overrides"][0]["waves"] = json::parse("[[1,0],[1,0],[1,0],[1,0]]"); },
       "levels.json: overrides entry 0: waves has 4 waves, more than max_waves 3"},
      {"override too many snipers", [](json& j) { j["overrides"][0]["waves"][1][1] = 2; },
       "levels.json: overrides entry 0: waves entry 1 snipers must be 0 to max_snipers_per_wave 1"},
      {"override empty", [](json& j) { j["overrides"][0].erase("waves"); },
       "levels.json: overrides entry 0: sets nothing besides its level"},
      {"override wave not a pair", [](json& j) { j["overrides"][0]["waves"][0] = 5; },
       "levels.json: overrides entry 0: waves entry 0 must be a [soldiers, snipers] pair"},
      // Each value within its range, the ladder they make too big to hold in memory.
      {"too many levels", [](json& j) { j["missions"] = 1000; j["levels_per_mission"] = 1000; },
       "levels.json: missions times levels_per_mission must not exceed 100000 levels"},
      {"too many waves in all",
       [](json& j) {
         // 100 * 1000 is exactly the limit of 100000 levels, so the level check lets it through
         // and the wave check is the one that answers.
         j["missions"] = 100;
         j["levels_per_mission"] = 1000;
         j["max_waves"] = 1000000;
       },
       "levels.json: levels times max_waves must not exceed 1000000 waves (100000 levels of up to 1000000)"},
      {"a count past the signed range", [](json& j) { j["max_waves"] = 18446744073709551615ull; },
       "levels.json: max_waves is out of range"},
      {"a whole number as a fraction", [](json& j) { j["missions"] = 2.5; }, "levels.json: missions must be a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = valid_file();
    c.edit(j);
    try {
      // Only std::runtime_error is caught. The JSON library's own exceptions derive from
      // std::exception instead, so one that got out unconverted would fail the test whatever its
      // text.
      parse_level_table(j.dump(), "levels.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The generator checks its caps too, for a rule built in code.
  LevelRule huge = parse_level_source(valid_file().dump(), "levels.json").rule;
  huge.missions = 1000;
  huge.levels_per_mission = 1000;
  huge.mission_setback = 0;
  EXPECT_THROW(build_level_table(huge, {}, "rule"), std::runtime_error);
  // Now 10 * 10000 levels just meet the level limit, and the product with max_waves, 100000 *
  // 1000000, is too big for 32 bits as well as for the wave limit.
  huge.missions = 10;
  huge.levels_per_mission = 10000;
  huge.max_waves = 1000000;
  EXPECT_THROW(build_level_table(huge, {}, "rule"), std::runtime_error);
  try {
    parse_level_table("{\"missions\": 3,", "levels.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    // rfind with position 0 tests for a prefix. Only the start is compared, as the rest may be the
    // JSON library's own description of the error.
    EXPECT_EQ(std::string(e.what()).rfind("levels.json: not valid JSON", 0), 0u) << e.what();
  }
  try {
    load_level_table("/nonexistent/levels.json");
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/levels.json"), std::string::npos) << e.what();
  }
}

}  // namespace
