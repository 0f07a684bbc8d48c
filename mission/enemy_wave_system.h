#pragma once
// Places the enemy soldiers of a mission and counts their deaths toward the win. Campaign:
// waves of soldiers on spawn points within a distance band around the player, snipers on
// sniper points, the next wave when the last soldier of the current one died, the win
// after the last wave. Team deathmatch: four enemies on the map, each death replaced
// (with blinking invulnerability) until the kill target. Also the commands that stop and
// release all enemies, the list of attacking enemies and the air strike's explosion.
// No per-frame work: everything happens in calls.
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object_template.h"
#include "mission/level_records.h"

namespace engine::audio {
class AudioSource;
}
namespace fps {
class ImpactEffects;
}
class game_starter;
class GameManager;
class MissionHud;

class EnemyWaveSystem : public engine::Behaviour {
 public:
  // Soldier templates.
  engine::ObjectTemplate EnemyToSpawn;     // campaign assault soldier
  engine::ObjectTemplate SniperEnemy;      // sniper (both modes)
  engine::ObjectTemplate EnemyToSpawnTdm;  // team deathmatch assault soldier

  // Per-level tables, indexed by GameManager::level_no directly (entry 0 unused).
  std::vector<LEVELS> MyLevels;
  std::vector<float> MinDistEnemiesFromPlayer;
  std::vector<float> MaxDistEnemiesFromPlayer;  // 0: no upper bound
  std::vector<int> EnemiesInThisLevel;

  engine::Ref<game_starter> StarterScript;
  engine::Ref<GameManager> GameManagerScript;
  engine::Ref<MissionHud> InGameGuiScript;
  engine::ObjectRef Player;

  // Working lists.
  std::vector<engine::ObjectRef> SlectedPoints;
  std::vector<engine::ObjectRef> FilteredPoints;
  std::vector<engine::ObjectRef> EnemySpawned;  // destroyed soldiers stay and are skipped
  int TotalEnemiesSpawned = 0;
  int WaveSpawned = 0;

  engine::Ref<engine::audio::AudioSource> VocalAudio;
  engine::audio::ClipPtr DeadSound;
  engine::audio::ClipPtr FirstPoint;
  engine::Ref<fps::ImpactEffects> WeaponEffectScript;
  engine::Ref<engine::audio::AudioSource> ExploisionSource;
  engine::audio::ClipPtr ExploisionSound;
  engine::ObjectRef KillWithKnifeTut;

  // Called with every soldier this spawner creates, once it is set up (the scene gives
  // guards their patrol routes here). Team deathmatch sets hunting only after it.
  std::function<void(engine::GameObject&)> on_spawned;

  void CheckDistanceAndSpawnEnemyNew(engine::GameObject* PrPlayerSpawnedPoint);
  void SpawnEnemyAt(const std::vector<engine::ObjectRef>& PrList, bool IsSniper);
  void SpawnEnemyNewTdm();
  void EnemyDiedNew(bool isSniperEnemy);
  void EnemyDied();
  void CheckDistanceAndSpawnEnemy(engine::GameObject* PrPlayerSpawnedPoint);
  void MakeEneiesAllowAttack();
  void StartAllEnemies();
  void StopAllEnemies();
  void MakeAllEnemies(bool status);
  std::vector<engine::ObjectRef> GiveAttackingEnemies() const;
  engine::GameObject* GiveEnemy() const;
  void StartAllEnemiesHuntPlayer();
  void ExplosionEffect(engine::Vec3 position);
  void AllowAirStrike();
  void ScopePressed();

  // The level's entry of a per-level table, with the rule for a level number beyond
  // the tables (docs/mission.md).
  int level_index() const;

  static void reflect(engine::Reflect<EnemyWaveSystem>& r);

  // Plays a clip once on VocalAudio (the death and first-kill clips; the respawn and the
  // companions' deaths use it too).
  void play_once(const engine::audio::ClipPtr& clip);

 private:
  // The distance filter: appends to SlectedPoints the spawn points within the level's band
  // around `reference`, with the fallbacks of docs/mission.md. Returns how many it added.
  size_t filter_points(const engine::GameObject* reference);
  // Step 3 of the wave spawn: the points to spawn `count` soldiers at, from SlectedPoints.
  std::vector<engine::ObjectRef> choose_points(int count);
  // A soldier from the template at the point, hooks connected; null without a template.
  engine::GameObject* spawn(const engine::ObjectTemplate& recipe, const engine::Vec3& position, bool sniper);
  // A point of the list drawn uniformly, skipping nothing; null for an empty list.
  // Whether snipers may spawn in this environment.
  bool snipers_allowed() const;
  // The HUD controller that takes the outcome and the death counts.
  MissionHud* mission_hud() const;
  // The entry of a per-level table of this size for the current level, or -1 when the
  // table has no entry for any level.
  static int level_index_in(size_t table_size);
};
