#pragma once
// Connects the framework's hook slots of the player and of a spawned soldier to the
// mission's behaviours (docs/fps.md lists the slots). The scene builder calls these;
// so do tests that build their own mission.
namespace fps {
class PlayerAvatar;
class PlayerMover;
class SoldierHealth;
}  // namespace fps
class GameManager;
class EnemyWaveSystem;
class game_starter;

// Death -> GameManager::CallGameFail; first scope -> EnemyWaveSystem::ScopePressed;
// the walker's base speed -> GameManager::PlayerSpeed.
void connect_player_hooks(fps::PlayerAvatar& avatar, fps::PlayerMover& mover, GameManager& manager,
                          EnemyWaveSystem& spawner);

// An enemy: death -> EnemyDiedNew(sniper); air-strike kill -> ExplosionEffect; the
// player's own kill -> GameManager::SoldiersKilledByPlayerTDM.
void connect_enemy_hooks(fps::SoldierHealth& health, EnemyWaveSystem& spawner);

// A companion: death -> game_starter::CompanionDiedTdm.
void connect_companion_hooks(fps::SoldierHealth& health, game_starter& starter);
