#pragma once
// The mission-scope behaviour: the shared mission state the front end sets and everyone
// reads, the player's death (failure, or a death replay followed by a respawn), the death
// replay camera, and the entry points that end a mission. Sits on the HUD's object and
// reaches the HUD controller there as a sibling.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {
class PlayerAvatar;
}
class EnemyWaveSystem;
class MissionHud;

class GameManager : public engine::Behaviour {
 public:
  // Shared mission state: one copy while the program runs, never stored.
  static int level_no;
  static int ModeNum;  // 0 campaign, 1 team deathmatch
  static int EnemiesTdm;
  static int soldier_killed;
  static int player_killed;
  static int SoldiersKilledByPlayerTDM;
  static int head_shot_count;
  static int humvee_destroyed;
  static int heli_destroyed;
  static int weapon_upgrade_no;
  static int MapSelected;
  static float PlayerSpeed;

  // Back to the values of a fresh program (tests, and nothing else).
  static void reset_shared_state();

  engine::Ref<EnemyWaveSystem> WaveSystem;
  engine::ObjectRef PlayerCanvas;
  engine::Ref<fps::PlayerAvatar> MyPlayer;
  bool GameEndedStopShooting = false;
  std::vector<engine::ObjectRef> AttackingEnemies;
  engine::ObjectRef SelectedEnemy;
  engine::ObjectRef Cam;
  engine::ObjectRef target;
  bool AllowMoveDeathCam = false;
  float frames = 20;
  float time_Fac = 0.1f;
  engine::Vec3 InitalPos{0.0f};
  engine::Vec3 DestPos{0.0f};
  bool is_game_status = false;
  bool game_end_called = false;

  void CallGameFail();
  void MoveDeathReplayCam();
  void CallGameWon();
  void player_dead();
  void game_lost_called();
  void game_won_called();
  void call_game_end();
  void send_msg_for_game_end();
  bool is_game_ended() const { return game_end_called; }

  // The HUD controller on this object (null when the scene has none).
  MissionHud* hud();

  void on_enable() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<GameManager>& r);
};
