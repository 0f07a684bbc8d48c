/*
 * Spawns the mission's enemies, keeps count of them and decides what follows a death. In the wave
 * mode, spawn points are filtered by distance from the player, drawn at random and filled, and the
 * last death of a wave brings the next wave or ends the mission. In the other modes an opening
 * group is placed and each death brings a replacement until the kill goal is reached.
 * SlectedPoints and FilteredPoints are working lists shared by the spawning steps, so they must be
 * cleared between draws that should not mix; EnemySpawned is the list that the group orders walk.
 */
#include "mission/enemy_wave_system.h"

#include <algorithm>

#include "ai/ai.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/impact_effects.h"
#include "mission/camera_shake.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"
#include "mission/mission_hooks.h"
#include "mission/mission_hud.h"
#include "mission/random_point.h"

using engine::GameObject;
using engine::ObjectRef;

namespace {

// Size of the opening group in team deathmatch, its sniper included.
constexpr int kTdmEnemiesStanding = 4;
// Seconds from the latest explosion until another air strike may be called.
constexpr float kAirStrikeLock = 4.5f;
constexpr const char* kMainCameraTag = "MainCamera";

bool contains(const std::vector<ObjectRef>& list, const ObjectRef& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// Distinct live entries of `from` that `taken` lacks.
int free_points(const std::vector<ObjectRef>& from, const std::vector<ObjectRef>& taken) {
  int n = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (!from[i] || contains(taken, from[i])) continue;
    // A repeated entry counts only where it first appears: {A, B, A} with B taken gives 1.
    if (std::find(from.begin(), from.begin() + static_cast<long>(i), from[i]) != from.begin() + static_cast<long>(i))
      continue;
    ++n;
  }
  return n;
}

// Null for a soldier that is gone or has no AI. EnemySpawned keeps its entries when soldiers die,
// so loops over it need this check.
AI* brain_of(const ObjectRef& soldier) {
  GameObject* o = soldier.get();
  return o ? o->get<AI>() : nullptr;
}

}  // namespace

// Turns the current level number into an index for a table of this size. Entry 0 is never chosen,
// so a table needs at least two entries; otherwise the result is -1. With 11 entries, level 0
// gives 1 and level 15 gives 10, so levels past the end repeat the last entry.
int EnemyWaveSystem::level_index_in(size_t table_size) {
  if (table_size < 2) return -1;
  return std::clamp(GameManager::level_no, 1, static_cast<int>(table_size) - 1);
}

int EnemyWaveSystem::level_index() const { return level_index_in(MyLevels.size()); }

// The game manager's HUD goes first, with InGameGuiScript as the fallback. The result can be null,
// so callers check it.
MissionHud* EnemyWaveSystem::mission_hud() const {
  if (GameManager* manager = GameManagerScript.get())
    if (MissionHud* h = manager->hud()) return h;
  return InGameGuiScript.get();
}

// When the HUD has a starter, its answer is final, even if it is no; this object's own
// StarterScript is asked only when the HUD has none.
bool EnemyWaveSystem::snipers_allowed() const {
  if (MissionHud* h = InGameGuiScript.get())
    if (game_starter* s = h->StarterScript.get()) return s->SnipersAllowed;
  game_starter* s = StarterScript.get();
  return s && s->SnipersAllowed;
}

void EnemyWaveSystem::play_once(const engine::audio::ClipPtr& clip) {
  engine::audio::AudioSource* source = VocalAudio.get();
  if (source && clip) source->play_one_shot(clip);
}

// The one place where soldiers are created. Returns null only when the template is empty.
GameObject* EnemyWaveSystem::spawn(const engine::ObjectTemplate& recipe, const engine::Vec3& position, bool sniper) {
  if (!recipe) {
    engine::log_error("EnemyWaveSystem: no ", sniper ? "sniper" : "soldier", " template; nothing spawned");
    return nullptr;
  }
  GameObject& soldier = world().instantiate(recipe, position, engine::math::kIdentity);
  // The template it came from decides what it is, whatever the template's flags say.
  if (AI* brain = soldier.get<AI>()) brain->IsSniper = sniper;
  if (fps::SoldierHealth* health = soldier.get<fps::SoldierHealth>()) {
    health->is_sniper = sniper;
    connect_enemy_hooks(*health, *this);
  }
  // Called last, so the listener receives a soldier whose sniper flags and death hooks are already
  // set.
  if (on_spawned) on_spawned(soldier);
  return &soldier;
}

// Appends the usable spawn points to SlectedPoints and returns how many it added. The distance
// rule is loosened in steps, first dropping the maximum and then the minimum, so a wave still
// appears when no point fits.
size_t EnemyWaveSystem::filter_points(const GameObject* reference) {
  game_starter* starter = StarterScript.get();
  if (!starter) {
    engine::log_error("EnemyWaveSystem: no StarterScript; no spawn points");
    return 0;
  }
  const std::vector<ObjectRef>& points = starter->SpawningPoints;
  if (points.empty()) {
    engine::log_warning("EnemyWaveSystem: the environment has no spawn points; nothing spawns");
    return 0;
  }
  // The list may already hold entries, so each step compares with this size and not with zero.
  const size_t before = SlectedPoints.size();
  auto take_all = [&] {
    for (const ObjectRef& p : points)
      if (p) SlectedPoints.push_back(p);
  };
  if (!reference) {
    engine::log_warning("EnemyWaveSystem: no reference for the distance filter; every spawn point is a candidate");
    take_all();
    return SlectedPoints.size() - before;
  }

  // The two tables may differ in length, so each gets its own index.
  const int min_index = level_index_in(MinDistEnemiesFromPlayer.size());
  const int max_index = level_index_in(MaxDistEnemiesFromPlayer.size());
  const float min_dist = min_index < 0 ? 0.0f : MinDistEnemiesFromPlayer[static_cast<size_t>(min_index)];
  const float max_dist = max_index < 0 ? 0.0f : MaxDistEnemiesFromPlayer[static_cast<size_t>(max_index)];
  const engine::Vec3 centre = reference->transform().position();
  auto keep = [&](bool upper_bound) {
    for (const ObjectRef& p : points) {
      const GameObject* o = p.get();
      if (!o) continue;
      const float d = engine::math::distance(o->transform().position(), centre);
      // A maximum of 0 means no upper limit. With 10 and 30, points at 5, 35 and 50 all fail the
      // first pass; the second, without the maximum, takes 35 and 50.
      if (min_dist <= d && (!upper_bound || max_dist == 0.0f || d <= max_dist)) SlectedPoints.push_back(p);
    }
  };

  keep(true);
  // With a maximum of 0 the second pass would repeat the first, so it is skipped.
  if (SlectedPoints.size() == before && max_dist != 0.0f) {
    engine::log_debug("EnemyWaveSystem: no spawn point between ", min_dist, " and ", max_dist,
                      " away; dropping the upper bound for this wave");
    keep(false);
  }
  if (SlectedPoints.size() == before) {
    engine::log_debug("EnemyWaveSystem: no spawn point at least ", min_dist,
                      " away; every spawn point is a candidate for this wave");
    take_all();
  }
  return SlectedPoints.size() - before;
}

// Draws up to `count` different points at random from SlectedPoints and collects them in
// FilteredPoints.
std::vector<ObjectRef> EnemyWaveSystem::choose_points(int count) {
  const int n = static_cast<int>(SlectedPoints.size());
  if (n == 0) return {};
  auto& random = engine::Random::global();
  // Drawn before `count` is looked at, so any candidates at all give at least one point.
  FilteredPoints.push_back(SlectedPoints[random.range(0, n)]);
  // Too few candidates means using each of them once: 3 points for a count of 5 give 3 soldiers,
  // not 5.
  if (n < count) return SlectedPoints;
  // A list that names a point twice has fewer distinct points than entries: stop when
  // every one is taken instead of drawing forever.
  int left = free_points(SlectedPoints, FilteredPoints);
  while (static_cast<int>(FilteredPoints.size()) < count && left > 0) {
    const ObjectRef& p = SlectedPoints[random.range(0, n)];
    // Points that are empty or already drawn are drawn again. The loop ends because `left` is
    // above 0 only while an unused point remains.
    if (!p || contains(FilteredPoints, p)) continue;
    FilteredPoints.push_back(p);
    --left;
  }
  return FilteredPoints;
}

// Spawns the next wave of the current level. The lists are emptied before the checks, so after a
// failure EnemySpawned is empty and WaveSpawned is unchanged.
void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew(GameObject* PrPlayerSpawnedPoint) {
  SlectedPoints.clear();
  FilteredPoints.clear();
  EnemySpawned.clear();

  const int level = level_index();
  if (level < 0 || level_index_in(MinDistEnemiesFromPlayer.size()) < 0 ||
      level_index_in(MaxDistEnemiesFromPlayer.size()) < 0) {
    engine::log_error("EnemyWaveSystem: the level tables have no entry for level ", GameManager::level_no,
                      "; no wave spawns");
    return;
  }
  const std::vector<Waves>& waves = MyLevels[static_cast<size_t>(level)].NumOfWaves;
  // WaveSpawned is the number of waves so far and also the index of the next one.
  if (WaveSpawned < 0 || WaveSpawned >= static_cast<int>(waves.size())) {
    engine::log_error("EnemyWaveSystem: level ", level, " has no wave ", WaveSpawned, "; no wave spawns");
    return;
  }
  // A copy, so the counts stay valid even if a spawn callback changes MyLevels.
  const Waves wave = waves[static_cast<size_t>(WaveSpawned)];

  filter_points(PrPlayerSpawnedPoint);
  SpawnEnemyAt(choose_points(wave.NumOfEnemiesInWave), false);

  if (snipers_allowed() && wave.NumOfSniperEnemies > 0) {
    // Without this the snipers could be placed on the soldiers' points. EnemySpawned is not
    // cleared, because both groups belong to one wave and are counted together.
    SlectedPoints.clear();
    FilteredPoints.clear();
    if (game_starter* starter = StarterScript.get())
      for (const ObjectRef& p : starter->SniperSpawningPoints)
        if (p) SlectedPoints.push_back(p);
    if (SlectedPoints.empty())
      engine::log_debug("EnemyWaveSystem: snipers are due but there is no sniper point; this wave has none");
    else
      SpawnEnemyAt(choose_points(wave.NumOfSniperEnemies), true);
  }

  // Later waves attack at once, while the first waits for StartAllEnemies. This has to follow the
  // spawning, as it walks EnemySpawned, and precede the increment, or the first wave would attack
  // too.
  if (WaveSpawned > 0) MakeEneiesAllowAttack();
  WaveSpawned += 1;
}

// Spawns a level's enemies in one batch, sized by EnemiesInThisLevel. Unlike the wave version it
// clears no list, places no snipers and leaves WaveSpawned alone.
void EnemyWaveSystem::CheckDistanceAndSpawnEnemy(GameObject* PrPlayerSpawnedPoint) {
  const int level = level_index_in(EnemiesInThisLevel.size());
  if (level < 0 || level_index_in(MinDistEnemiesFromPlayer.size()) < 0 ||
      level_index_in(MaxDistEnemiesFromPlayer.size()) < 0) {
    engine::log_error("EnemyWaveSystem: the level tables have no entry for level ", GameManager::level_no,
                      "; no enemies spawn");
    return;
  }
  filter_points(PrPlayerSpawnedPoint);
  SpawnEnemyAt(choose_points(EnemiesInThisLevel[static_cast<size_t>(level)]), false);
}

// Places one soldier on each point that still exists.
void EnemyWaveSystem::SpawnEnemyAt(const std::vector<ObjectRef>& PrList, bool IsSniper) {
  const engine::ObjectTemplate& recipe = IsSniper ? SniperEnemy : EnemyToSpawn;
  for (const ObjectRef& point : PrList) {
    const GameObject* p = point.get();
    if (!p) continue;
    if (GameObject* soldier = spawn(recipe, p->transform().position(), IsSniper)) EnemySpawned.emplace_back(soldier);
  }
  // Taken from the whole list and not added up per call, so a sniper call after the soldiers' call
  // gives the total of both.
  TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
}

void EnemyWaveSystem::SpawnEnemyNewTdm() {
  game_starter* starter = StarterScript.get();
  if (!starter) {
    engine::log_error("EnemyWaveSystem: no StarterScript; no team deathmatch enemies");
    return;
  }
  const std::vector<ObjectRef>& points = starter->SpawningPointsEnemyTdm;
  FilteredPoints.clear();
  // Besides reporting the problem, this guarantees one live point, without which the drawing loops
  // in next_point would not end.
  if (free_points(points, {}) == 0) {
    engine::log_warning("EnemyWaveSystem: the environment has no enemy points for team deathmatch; nothing spawns");
    TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
    return;
  }
  auto& random = engine::Random::global();
  bool reuse_logged = false;
  // A point not taken yet; once every point is taken, any point again.
  auto next_point = [&]() -> const ObjectRef& {
    const int n = static_cast<int>(points.size());
    if (free_points(points, FilteredPoints) == 0) {
      if (!reuse_logged) engine::log_debug("EnemyWaveSystem: fewer enemy points than opening soldiers; reusing points");
      reuse_logged = true;
      for (;;)
        if (const ObjectRef& p = points[random.range(0, n)]) return p;
    }
    for (;;) {
      const ObjectRef& p = points[random.range(0, n)];
      if (p && !contains(FilteredPoints, p)) return p;
    }
  };
  auto spawn_assault = [&] {
    const ObjectRef& p = next_point();
    // Marked as taken before the spawn, so the point is used up even if no soldier comes out of
    // it.
    FilteredPoints.push_back(p);
    if (GameObject* s = spawn(EnemyToSpawnTdm, p->transform().position(), false)) EnemySpawned.emplace_back(s);
  };

  // Counts attempts, not soldiers, so an empty template cannot keep the loop below running. With
  // snipers allowed the group is one assault soldier, one sniper and two more assault soldiers;
  // without, four assault soldiers.
  int placed = 0;
  spawn_assault();
  ++placed;
  if (starter->SnipersAllowed) {
    GameObject* sniper_point = random_point(starter->SpawningPointsSniperEnemyTdm);
    if (sniper_point) {
      if (GameObject* s = spawn(SniperEnemy, sniper_point->transform().position(), true)) EnemySpawned.emplace_back(s);
    } else {
      engine::log_debug(
          "EnemyWaveSystem: snipers are allowed but there is no sniper point; an assault soldier instead");
      spawn_assault();
    }
    ++placed;
  }
  for (; placed < kTdmEnemiesStanding; ++placed) spawn_assault();
  TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
}

// Handles one death: counts it, then follows the wave rules in mode 0 and the replacement rules in
// the others.
void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {
  TotalEnemiesSpawned -= 1;
  GameManager::soldier_killed += 1;

  if (GameManager::ModeNum == 0) {
    // Nothing happens until the whole wave, snipers included, is dead.
    if (TotalEnemiesSpawned > 0) return;
    const int level = level_index();
    const int waves = level < 0 ? 0 : static_cast<int>(MyLevels[static_cast<size_t>(level)].NumOfWaves.size());
    // With three waves, WaveSpawned is 1 after the first, so the second follows; after the third
    // it is 3 and the mission is won. A level without a table entry has 0 waves and ends here.
    if (WaveSpawned < waves) {
      // The player's position now, not at the mission's start, is the centre of the distance
      // filter.
      CheckDistanceAndSpawnEnemyNew(Player.get());
      return;
    }
    if (MissionHud* h = mission_hud()) h->game_is_ended(true);
    return;
  }

  play_once(DeadSound);
  MissionHud* h = mission_hud();
  if (h) h->UpdateDeathCounts();
  if (GameManager::soldier_killed == 1) play_once(FirstPoint);

  // Checked before any replacement is made, so the deciding kill brings no new soldier.
  if (GameManager::soldier_killed >= GameManager::EnemiesTdm) {
    if (h) h->game_is_ended(true);
    return;
  }

  game_starter* starter = StarterScript.get();
  if (!starter) {
    engine::log_error("EnemyWaveSystem: no StarterScript; no replacement");
    return;
  }
  GameObject* replacement = nullptr;
  // Stays null for an assault soldier, which sends him down the same branch as a sniper with no
  // point to return to.
  GameObject* sniper_point = isSniperEnemy ? random_point(starter->SpawningPointsSniperEnemyTdm) : nullptr;
  if (sniper_point) {
    replacement = spawn(SniperEnemy, sniper_point->transform().position(), true);
  } else {
    if (isSniperEnemy)
      engine::log_debug("EnemyWaveSystem: no sniper point; the sniper's replacement is an assault soldier");
    GameObject* point = random_point(starter->SpawningPointsEnemyTdm);
    if (!point) {
      engine::log_warning("EnemyWaveSystem: no enemy point for a replacement");
      return;
    }
    replacement = spawn(EnemyToSpawnTdm, point->transform().position(), false);
    if (replacement)
      if (fps::SoldierHealth* health = replacement->get<fps::SoldierHealth>()) {
        // Only an assault replacement arrives blinking and closed to damage; a sniper's
        // replacement at a sniper point does not.
        health->may_take_damage = false;
        health->start_blink();
      }
  }
  if (!replacement) return;
  // A replacement joins a fight already under way, so he hunts and attacks without waiting for
  // StartAllEnemies.
  if (AI* brain = replacement->get<AI>()) {
    brain->huntPlayer = true;
    brain->IsAllowToAttack = true;
  }
  EnemySpawned.emplace_back(replacement);
}

// The simpler death rule: no waves and no replacements, and the mission ends when the count
// reaches 0.
void EnemyWaveSystem::EnemyDied() {
  TotalEnemiesSpawned -= 1;
  GameManager::soldier_killed += 1;
  if (TotalEnemiesSpawned <= 0)
    if (MissionHud* h = mission_hud()) h->game_is_ended(true);
}

void EnemyWaveSystem::MakeEneiesAllowAttack() {
  for (const ObjectRef& e : EnemySpawned)
    if (AI* brain = brain_of(e)) brain->IsAllowToAttack = true;
}

void EnemyWaveSystem::StartAllEnemies() { MakeEneiesAllowAttack(); }

// Only withdraws the permission to attack; the soldiers stay active and huntPlayer is left as it
// is.
void EnemyWaveSystem::StopAllEnemies() {
  for (const ObjectRef& e : EnemySpawned)
    if (AI* brain = brain_of(e)) brain->IsAllowToAttack = false;
}

// Switches the whole soldier objects on or off, not just their attack.
void EnemyWaveSystem::MakeAllEnemies(bool status) {
  for (const ObjectRef& e : EnemySpawned)
    if (GameObject* o = e.get()) o->set_active(status);
}

std::vector<ObjectRef> EnemyWaveSystem::GiveAttackingEnemies() const {
  std::vector<ObjectRef> attacking;
  for (const ObjectRef& e : EnemySpawned)
    if (const AI* brain = brain_of(e); brain && brain->AmAttacking) attacking.push_back(e);
  return attacking;
}

// The first in spawning order. The result is null when that soldier is gone, even if others
// remain.
GameObject* EnemyWaveSystem::GiveEnemy() const { return EnemySpawned.empty() ? nullptr : EnemySpawned.front().get(); }

void EnemyWaveSystem::StartAllEnemiesHuntPlayer() {
  const float size = static_cast<float>(EnemySpawned.size());
  for (size_t i = 0; i < EnemySpawned.size(); ++i) {
    if (static_cast<float>(i) / size >= 0.5f) continue;
    if (AI* brain = brain_of(EnemySpawned[i])) brain->huntPlayer = true;
  }
}

// Plays the strike's impact: camera shake, explosion effect and sound. Each part is optional, and
// a missing one does not stop the rest or the unlocking of the next strike.
void EnemyWaveSystem::ExplosionEffect(engine::Vec3 position) {
  GameObject* camera = world().find_with_tag(kMainCameraTag);
  if (CameraShake* shake = camera ? camera->get<CameraShake>() : nullptr)
    shake->Shake();
  else
    engine::log_debug("EnemyWaveSystem: no CameraShake on the main camera");
  fps::ImpactEffects* effects = WeaponEffectScript.get();
  if (!effects) effects = fps::ImpactEffects::find(world());
  if (effects) effects->explosion(position);
  engine::audio::AudioSource* source = ExploisionSource.get();
  if (source && ExploisionSound) source->play_one_shot(ExploisionSound);
  // Each explosion restarts the wait. With impacts at 0 and 2 s the strike is unlocked at 6.5 s,
  // not at 4.5 s.
  cancel_invoke("AllowAirStrike");
  invoke("AllowAirStrike", kAirStrikeLock);
}

// Clears the pressed flag on the HUD. InGameGuiScript is asked first here, the reverse of
// mission_hud().
void EnemyWaveSystem::AllowAirStrike() {
  MissionHud* h = InGameGuiScript.get();
  if (!h) h = mission_hud();
  if (h) h->AirStrikePressed = false;
}

// Moves the tutorial on from the zoom prompt to the knife prompt; either may be absent.
void EnemyWaveSystem::ScopePressed() {
  if (game_starter* starter = StarterScript.get())
    if (GameObject* prompt = starter->ZoomTut.get()) prompt->set_active(false);
  if (GameObject* prompt = KillWithKnifeTut.get()) prompt->set_active(true);
}

void EnemyWaveSystem::reflect(engine::Reflect<EnemyWaveSystem>& r) {
  r.name("EnemyWaveSystem");
  r.field("MyLevels", &EnemyWaveSystem::MyLevels);
  r.field("MinDistEnemiesFromPlayer", &EnemyWaveSystem::MinDistEnemiesFromPlayer);
  r.field("MaxDistEnemiesFromPlayer", &EnemyWaveSystem::MaxDistEnemiesFromPlayer);
  r.field("EnemiesInThisLevel", &EnemyWaveSystem::EnemiesInThisLevel);
  r.field("StarterScript", &EnemyWaveSystem::StarterScript);
  r.field("GameManagerScript", &EnemyWaveSystem::GameManagerScript);
  r.field("InGameGuiScript", &EnemyWaveSystem::InGameGuiScript);
  r.field("Player", &EnemyWaveSystem::Player);
  r.field("SlectedPoints", &EnemyWaveSystem::SlectedPoints);
  r.field("FilteredPoints", &EnemyWaveSystem::FilteredPoints);
  r.field("EnemySpawned", &EnemyWaveSystem::EnemySpawned);
  r.field("TotalEnemiesSpawned", &EnemyWaveSystem::TotalEnemiesSpawned);
  r.field("WaveSpawned", &EnemyWaveSystem::WaveSpawned);
  r.field("VocalAudio", &EnemyWaveSystem::VocalAudio);
  r.field("DeadSound", &EnemyWaveSystem::DeadSound);
  r.field("FirstPoint", &EnemyWaveSystem::FirstPoint);
  r.field("WeaponEffectScript", &EnemyWaveSystem::WeaponEffectScript);
  r.field("ExploisionSource", &EnemyWaveSystem::ExploisionSource);
  r.field("ExploisionSound", &EnemyWaveSystem::ExploisionSound);
  r.field("KillWithKnifeTut", &EnemyWaveSystem::KillWithKnifeTut);

  r.method("CheckDistanceAndSpawnEnemyNew", &EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew);
  r.method("SpawnEnemyAt", &EnemyWaveSystem::SpawnEnemyAt);
  r.method("SpawnEnemyNewTdm", &EnemyWaveSystem::SpawnEnemyNewTdm);
  r.method("EnemyDiedNew", &EnemyWaveSystem::EnemyDiedNew);
  r.method("EnemyDied", &EnemyWaveSystem::EnemyDied);
  r.method("CheckDistanceAndSpawnEnemy", &EnemyWaveSystem::CheckDistanceAndSpawnEnemy);
  r.method("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack);
  r.method("StartAllEnemies", &EnemyWaveSystem::StartAllEnemies);
  r.method("StopAllEnemies", &EnemyWaveSystem::StopAllEnemies);
  r.method("MakeAllEnemies", &EnemyWaveSystem::MakeAllEnemies);
  r.method("GiveAttackingEnemies", &EnemyWaveSystem::GiveAttackingEnemies);
  r.method("GiveEnemy", &EnemyWaveSystem::GiveEnemy);
  r.method("StartAllEnemiesHuntPlayer", &EnemyWaveSystem::StartAllEnemiesHuntPlayer);
  r.method("ExplosionEffect", &EnemyWaveSystem::ExplosionEffect);
  // ExplosionEffect schedules and cancels this method by the same string, so the names must change
  // together.
  r.method("AllowAirStrike", &EnemyWaveSystem::AllowAirStrike);
  r.method("ScopePressed", &EnemyWaveSystem::ScopePressed);
  r.method("level_index", &EnemyWaveSystem::level_index);
}
