#pragma once
// The scene's per-level and per-environment records. They convert to and from engine
// values (arrays in field order) so the console and scene data reach them like any field:
// a wave is [NumOfEnemiesInWave, NumOfSniperEnemies], a level is [wave, wave, ...], an
// environment is its seven fields in order.
#include <vector>

#include "engine/handle.h"
#include "engine/value.h"

struct Waves {
  int NumOfEnemiesInWave = 0;
  int NumOfSniperEnemies = 0;
  friend bool operator==(const Waves&, const Waves&) = default;
};

struct LEVELS {
  std::vector<Waves> NumOfWaves;
  friend bool operator==(const LEVELS&, const LEVELS&) = default;
};

struct Env {
  std::vector<engine::ObjectRef> SpawiningPoints;
  std::vector<engine::ObjectRef> SniperSpawningPoints;
  std::vector<engine::ObjectRef> SpawiningPointsPlayerTdm;
  std::vector<engine::ObjectRef> SpawningPointsEnemyTdm;
  std::vector<engine::ObjectRef> SpawningPointsSniperEnemyTdm;
  std::vector<engine::ObjectRef> ExploisionBarrelSpawningPoints;
  bool ifScniperAllowed = false;
};

namespace engine {

template <>
struct ValueTraits<Waves> {
  static constexpr ValueType type = ValueType::Array;
  static std::optional<Waves> from(const Value& v);
  static Value to(const Waves& w);
};

template <>
struct ValueTraits<LEVELS> {
  static constexpr ValueType type = ValueType::Array;
  static std::optional<LEVELS> from(const Value& v);
  static Value to(const LEVELS& l);
};

template <>
struct ValueTraits<Env> {
  static constexpr ValueType type = ValueType::Array;
  static std::optional<Env> from(const Value& v);
  static Value to(const Env& e);
};

}  // namespace engine
