/*
 * Converts wave, level and environment records to and from engine values, with the element order
 * as the contract between from() and to(). Reading is all or nothing: a wrong type, a wrong length
 * or one bad element gives nullopt, not a half-filled record. Levels are built on the wave
 * conversion, and environments on the engine's conversion for object lists.
 */
#include "mission/level_records.h"

namespace engine {
namespace {

constexpr size_t kWaveFields = 2;
constexpr size_t kEnvFields = 7;

std::optional<std::vector<ObjectRef>> points(const Value& v) {
  // Only arrays: a bare object or number is not a point list.
  if (!v.as_array()) return std::nullopt;
  return ValueTraits<std::vector<ObjectRef>>::from(v);
}

}  // namespace

std::optional<Waves> ValueTraits<Waves>::from(const Value& v) {
  const Value::Array* a = v.as_array();
  if (!a || a->size() != kWaveFields) return std::nullopt;
  auto enemies = (*a)[0].as_int();
  auto snipers = (*a)[1].as_int();
  if (!enemies || !snipers) return std::nullopt;
  return Waves{*enemies, *snipers};
}

Value ValueTraits<Waves>::to(const Waves& w) { return Value::Array{w.NumOfEnemiesInWave, w.NumOfSniperEnemies}; }

std::optional<LEVELS> ValueTraits<LEVELS>::from(const Value& v) {
  const Value::Array* a = v.as_array();
  if (!a) return std::nullopt;
  LEVELS level;
  level.NumOfWaves.reserve(a->size());
  // An empty array passes and gives a level with no waves, while one bad wave rejects the whole
  // level.
  for (const Value& e : *a) {
    auto wave = ValueTraits<Waves>::from(e);
    if (!wave) return std::nullopt;
    level.NumOfWaves.push_back(*wave);
  }
  return level;
}

Value ValueTraits<LEVELS>::to(const LEVELS& l) {
  Value::Array a;
  a.reserve(l.NumOfWaves.size());
  for (const Waves& w : l.NumOfWaves) a.push_back(ValueTraits<Waves>::to(w));
  return a;
}

std::optional<Env> ValueTraits<Env>::from(const Value& v) {
  const Value::Array* a = v.as_array();
  if (!a || a->size() != kEnvFields) return std::nullopt;
  Env env;
  // Slots 0 to 5 are these lists in this order, and slot 6 is the sniper flag. The order must
  // match the array built in to(): swapping two lists would still convert without an error but put
  // points under the wrong heading.
  std::vector<ObjectRef>* lists[] = {
      &env.SpawiningPoints,        &env.SniperSpawningPoints,         &env.SpawiningPointsPlayerTdm,
      &env.SpawningPointsEnemyTdm, &env.SpawningPointsSniperEnemyTdm, &env.ExploisionBarrelSpawningPoints};
  for (size_t i = 0; i < kEnvFields - 1; ++i) {
    auto list = points((*a)[i]);
    if (!list) return std::nullopt;
    *lists[i] = std::move(*list);
  }
  auto snipers = (*a)[kEnvFields - 1].as_bool();
  if (!snipers) return std::nullopt;
  env.ifScniperAllowed = *snipers;
  return env;
}

Value ValueTraits<Env>::to(const Env& e) {
  using List = ValueTraits<std::vector<ObjectRef>>;
  return Value::Array{List::to(e.SpawiningPoints),
                      List::to(e.SniperSpawningPoints),
                      List::to(e.SpawiningPointsPlayerTdm),
                      List::to(e.SpawningPointsEnemyTdm),
                      List::to(e.SpawningPointsSniperEnemyTdm),
                      List::to(e.ExploisionBarrelSpawningPoints),
                      Value(e.ifScniperAllowed)};
}

}  // namespace engine
