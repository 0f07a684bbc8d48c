#include "mission/mission_hooks.h"

#include "ai/ai.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_health.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"

// The hooks outlive nothing they name: every target is held by handle and checked at the
// call, so a soldier that dies after the mission's behaviours are gone does nothing.

void connect_player_hooks(fps::PlayerAvatar& avatar, fps::PlayerMover& mover, GameManager& manager,
                          EnemyWaveSystem& spawner) {
  const engine::Ref<GameManager> manager_ref(manager);
  const engine::Ref<EnemyWaveSystem> spawner_ref(spawner);
  avatar.on_died = [manager_ref] {
    if (GameManager* m = manager_ref.get()) m->CallGameFail();
  };
  avatar.on_first_scope = [spawner_ref] {
    if (EnemyWaveSystem* s = spawner_ref.get()) s->ScopePressed();
  };
  mover.base_speed = [] { return GameManager::PlayerSpeed; };
}

void connect_enemy_hooks(fps::SoldierHealth& health, EnemyWaveSystem& spawner) {
  const engine::Ref<EnemyWaveSystem> spawner_ref(spawner);
  const engine::Ref<fps::SoldierHealth> health_ref(health);
  health.on_died = [spawner_ref, health_ref](bool is_sniper) {
    EnemyWaveSystem* s = spawner_ref.get();
    if (!s) return;
    // The brain's flag is the one the spawner counts by; the health's copy stands in
    // for a soldier without a brain.
    const fps::SoldierHealth* h = health_ref.get();
    const AI* brain = h ? h->game_object().get<AI>() : nullptr;
    s->EnemyDiedNew(brain ? brain->IsSniper : is_sniper);
  };
  health.on_air_strike_kill = [spawner_ref](engine::Vec3 position) {
    if (EnemyWaveSystem* s = spawner_ref.get()) s->ExplosionEffect(position);
  };
  health.on_killed_by_player = [] { GameManager::SoldiersKilledByPlayerTDM += 1; };
}

void connect_companion_hooks(fps::SoldierHealth& health, game_starter& starter) {
  const engine::Ref<game_starter> starter_ref(starter);
  // The framework routes a death to the companion slot only for a soldier marked so.
  health.is_companion = true;
  health.on_companion_died = [starter_ref] {
    if (game_starter* s = starter_ref.get()) s->CompanionDiedTdm();
  };
}
