#pragma once
// The per-level tables of the campaign (waves, spawn distance band, single-wave count),
// generated from the rule of a data file (assets/levels.json) plus hand-tuned overrides.
// docs/levels.md describes the rule and shows what it gives. A bad file throws
// std::runtime_error naming the file and the field.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mission/level_records.h"

// A value that changes with the difficulty rank: straight lines between knots (rank,
// value), flat before the first knot and after the last.
struct LevelCurve {
  std::vector<std::pair<float, float>> knots;
  float at(float rank) const;
};

struct LevelRule {
  int missions = 1;
  int levels_per_mission = 1;
  // How many ranks each mission steps back from where the previous one ended: mission m
  // (from 0) starts at rank m * (levels_per_mission - mission_setback).
  int mission_setback = 0;
  int max_waves = 1;
  int max_soldiers_per_wave = 1;
  int max_snipers_per_wave = 0;
  LevelCurve waves;                    // rounded down
  LevelCurve first_wave_soldiers;      // unrounded; each later wave adds soldiers_added_per_wave
  float soldiers_added_per_wave = 0;
  LevelCurve snipers_per_wave;         // rounded down, the same in every wave of a level
  LevelCurve min_distance;
  LevelCurve max_distance;             // from max_distance_from_rank on; 0 (no bound) before
  int max_distance_from_rank = 0;

  int level_count() const { return missions * levels_per_mission; }
  // The place of a level (from 1) on the difficulty line.
  int rank(int level) const;
};

// A hand-tuned level: what it names replaces what the rule gives.
struct LevelOverride {
  int level = 0;
  std::optional<std::vector<Waves>> waves;
  std::optional<float> min_distance;
  std::optional<float> max_distance;
  std::optional<int> enemies_in_level;
};

struct LevelTable {
  // Indexed by level number; entry 0 is unused.
  std::vector<LEVELS> levels;
  std::vector<float> min_distance, max_distance;  // max 0: no upper bound
  std::vector<int> enemies_in_level;              // the soldiers of the first wave

  int level_count() const { return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1; }
  // Every soldier and sniper of a level, snipers counted only when `with_snipers`.
  int hostiles(int level, bool with_snipers) const;
};

struct LevelTableSource {
  LevelRule rule;
  std::vector<LevelOverride> overrides;
};

// Generation checks what only the whole table shows (a band whose bound lies below its
// minimum, an override outside the caps) and names `source_name` in its errors.
LevelTable build_level_table(const LevelRule& rule, const std::vector<LevelOverride>& overrides = {},
                             const std::string& source_name = "level rule");
LevelTableSource parse_level_source(const std::string& json_text, const std::string& source_name);
LevelTable parse_level_table(const std::string& json_text, const std::string& source_name);
LevelTable load_level_table(const std::string& path);
