/*
 * Turns a player's death into a lost mission or a short camera replay followed by a respawn, and
 * announces the end of the mission. CallGameFail picks an enemy to follow, and MoveDeathReplayCam
 * arms update, which moves the camera one step per call and finally starts the starter's
 * RespawPlayer routine on this behaviour. The player_dead, game_lost_called and game_won_called
 * calls take a separate path: the first of them fixes the outcome, and call_game_end sends it out
 * after a delay. The counters are static, so they outlive this object and have to be zeroed for
 * each mission.
 */
#include "mission/game_manager.h"

#include "ai/ai.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_starter.h"
#include "mission/mission_hud.h"
#include "mission/random_point.h"
#include "view/camera_control.h"

int GameManager::level_no = 1;
int GameManager::ModeNum = 0;
int GameManager::EnemiesTdm = 40;
int GameManager::soldier_killed = 0;
int GameManager::player_killed = 0;
int GameManager::SoldiersKilledByPlayerTDM = 0;
int GameManager::head_shot_count = 0;
int GameManager::humvee_destroyed = 0;
int GameManager::heli_destroyed = 0;
int GameManager::weapon_upgrade_no = 0;
int GameManager::MapSelected = 0;
float GameManager::PlayerSpeed = 19.0f;

using engine::GameObject;

namespace {

constexpr const char* kVoiceTag = "interactive_sound";
constexpr float kEndMessageDelay = 0.4f;
const engine::Vec3 kReplayLookRaise{0.0f, 2.0f, 0.0f};

// Gives null when the avatar, its camera object or the component is missing, so callers test one
// pointer.
CameraControl* camera_controller(const fps::PlayerAvatar* avatar) {
  engine::GameObject* camera = avatar ? avatar->camera_object.get() : nullptr;
  return camera ? camera->get<CameraControl>() : nullptr;
}

}  // namespace

// Repeats the initial values given above, so a changed default has to be changed in both places.
void GameManager::reset_shared_state() {
  level_no = 1;
  ModeNum = 0;
  EnemiesTdm = 40;
  soldier_killed = 0;
  player_killed = 0;
  SoldiersKilledByPlayerTDM = 0;
  head_shot_count = 0;
  humvee_destroyed = 0;
  heli_destroyed = 0;
  weapon_upgrade_no = 0;
  MapSelected = 0;
  PlayerSpeed = 19.0f;
}

MissionHud* GameManager::hud() { return game_object().get<MissionHud>(); }

// Leaves the mode, level, map and kill limit alone, so values set before the scene opened still
// apply. The headshot and vehicle counts are zeroed in start instead.
void GameManager::on_enable() {
  GameEndedStopShooting = false;
  soldier_killed = 0;
  player_killed = 0;
  SoldiersKilledByPlayerTDM = 0;
}

void GameManager::start() {
  SoldiersKilledByPlayerTDM = 0;
  humvee_destroyed = 0;
  heli_destroyed = 0;
  soldier_killed = 0;
  player_killed = 0;
  head_shot_count = 0;
}

// Takes one life in either mode, but only mode 0 ends the mission on it: going from 2 lives to 1
// runs the replay, going from 1 to 0 reports the loss and returns. A missing avatar counts as no
// lives left. In the other mode the limit is the death count tested in RespawPlayer.
void GameManager::CallGameFail() {
  fps::PlayerAvatar* avatar = MyPlayer.get();
  if (avatar) avatar->lives -= 1;
  EnemyWaveSystem* spawner = WaveSystem.get();

  if (ModeNum == 0) {
    if (!avatar || avatar->lives <= 0) {
      if (spawner) spawner->StopAllEnemies();
      if (MissionHud* h = hud()) h->game_is_ended(false);
      return;
    }
    if (GameObject* canvas = PlayerCanvas.get()) canvas->set_active(false);
    // Starts one step in: with 20 frames this is 0.05, and update adds 0.05 per call until the
    // value passes 1. The replay therefore lasts about twenty updates, however long each one
    // takes.
    time_Fac = 1.0f / frames;
    if (spawner) spawner->StopAllEnemies();
  } else {
    AttackingEnemies.clear();
    if (GameObject* canvas = PlayerCanvas.get()) canvas->set_active(false);
    time_Fac = 1.0f / frames;
  }

  // The list is taken anew at each death; without a spawner it is emptied, so no enemy from an
  // earlier death is followed.
  if (spawner)
    AttackingEnemies = spawner->GiveAttackingEnemies();
  else
    AttackingEnemies.clear();

  // Both are dropped first because an enemy without an AI component sets no target, and the camera
  // would then head for the one from the previous replay.
  SelectedEnemy.reset();
  target.reset();
  if (!AttackingEnemies.empty()) {
    SelectedEnemy = random_point(AttackingEnemies);
    if (GameObject* enemy = SelectedEnemy.get())
      if (AI* brain = enemy->get<AI>()) target = brain->PlayerDeathCamTargetPoint;
  } else {
    // Nobody to follow: the replay's frames pass with the view where it is.
    engine::log_debug("GameManager: no attacking enemy at the player's death; replay without a camera");
  }
  Cam = avatar ? avatar->death_replay_camera : engine::ObjectRef();
  MoveDeathReplayCam();
}

// Places the camera at the avatar's start point before attaching it to the enemy, then stores both
// ends of the path once. With no target the two ends are equal, so the camera stays on its spot
// and only turns.
void GameManager::MoveDeathReplayCam() {
  fps::PlayerAvatar* avatar = MyPlayer.get();
  GameObject* enemy = SelectedEnemy.get();
  GameObject* cam = Cam.get();
  if (enemy && cam) {
    if (CameraControl* control = camera_controller(avatar)) control->thirdPersonActive = true;
    cam->set_active(true);
    if (GameObject* start_point = avatar ? avatar->death_cam_start.get() : nullptr)
      cam->transform().set_position(start_point->transform().position());
    cam->set_parent(enemy);
    InitalPos = cam->transform().position();
    GameObject* goal = target.get();
    DestPos = goal ? goal->transform().position() : InitalPos;
  }
  // Set even when there is no camera or enemy, because update starts the respawn only after this
  // flag has let it count through the frames.
  AllowMoveDeathCam = true;
}

void GameManager::update() {
  if (!AllowMoveDeathCam) return;
  GameObject* cam = Cam.get();
  GameObject* enemy = SelectedEnemy.get();
  // The replay runs only with someone to follow; otherwise its frames just pass.
  const bool following = cam && enemy && cam->parent() == enemy;

  if (time_Fac <= 1.0f) {
    if (following) cam->transform().set_position(engine::math::lerp(InitalPos, DestPos, time_Fac));
    time_Fac += 1.0f / frames;
  } else {
    MissionHud* h = hud();
    game_starter* starter = h ? h->StarterScript.get() : nullptr;
    if (starter)
      start_routine(starter->RespawPlayer(), "RespawPlayer");
    else
      engine::log_error("GameManager: no game_starter on the HUD; the player cannot respawn");
    if (CameraControl* control = camera_controller(MyPlayer.get())) control->thirdPersonActive = false;
    // Cleared in the same call that starts the respawn, so one replay starts the routine once.
    AllowMoveDeathCam = false;
    if (following) cam->set_parent(nullptr);
  }

  // Still runs on the last call, since following was worked out before the camera was detached. It
  // aims 2 units above the enemy's origin.
  if (following) cam->transform().look_at(enemy->transform().position() + kReplayLookRaise);
}

// Tells the HUD directly, without the delay and without setting game_end_called.
void GameManager::CallGameWon() {
  if (MissionHud* h = hud()) h->game_is_ended(true);
}

// The first end request decides the outcome: a later one must not turn an announced win
// into a loss (or back) before the message goes out.
void GameManager::player_dead() {
  if (game_end_called) return;
  is_game_status = false;
  call_game_end();
}

void GameManager::game_lost_called() {
  if (game_end_called) return;
  is_game_status = false;
  call_game_end();
}

void GameManager::game_won_called() {
  if (game_end_called) return;
  is_game_status = true;
  call_game_end();
}

// Also registered by name, so it tests the flag itself. Called directly, it announces
// is_game_status as it stands, which is false by default.
void GameManager::call_game_end() {
  if (game_end_called) return;
  game_end_called = true;
  // The name has to match the one registered in reflect. The voice message below goes out now,
  // while the outcome waits 0.4.
  invoke("send_msg_for_game_end", kEndMessageDelay);
  if (GameObject* voice = world().find_with_tag(kVoiceTag))
    voice->send_message(is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail", {},
                        engine::SendMode::RequireReceiver);
}

// Reads the outcome only now; the checks on game_end_called keep it from changing during the wait.
void GameManager::send_msg_for_game_end() {
  game_object().send_message("game_is_ended", is_game_status, engine::SendMode::RequireReceiver);
}

void GameManager::reflect(engine::Reflect<GameManager>& r) {
  r.name("GameManager");
  r.field("WaveSystem", &GameManager::WaveSystem);
  r.field("PlayerCanvas", &GameManager::PlayerCanvas);
  r.field("MyPlayer", &GameManager::MyPlayer);
  r.field("GameEndedStopShooting", &GameManager::GameEndedStopShooting);
  r.field("AttackingEnemies", &GameManager::AttackingEnemies);
  r.field("SelectedEnemy", &GameManager::SelectedEnemy);
  r.field("Cam", &GameManager::Cam);
  r.field("target", &GameManager::target);
  r.field("AllowMoveDeathCam", &GameManager::AllowMoveDeathCam);
  r.field("frames", &GameManager::frames);
  r.field("time_Fac", &GameManager::time_Fac);
  r.field("InitalPos", &GameManager::InitalPos);
  r.field("DestPos", &GameManager::DestPos);
  r.field("is_game_status", &GameManager::is_game_status);
  r.field("game_end_called", &GameManager::game_end_called);

  r.method("CallGameFail", &GameManager::CallGameFail);
  r.method("MoveDeathReplayCam", &GameManager::MoveDeathReplayCam);
  r.method("CallGameWon", &GameManager::CallGameWon);
  r.method("player_dead", &GameManager::player_dead);
  r.method("game_lost_called", &GameManager::game_lost_called);
  r.method("game_won_called", &GameManager::game_won_called);
  r.method("call_game_end", &GameManager::call_game_end);
  r.method("send_msg_for_game_end", &GameManager::send_msg_for_game_end);
  r.method("is_game_ended", &GameManager::is_game_ended);

  // Registered by address, so the registry reaches the live shared values and not a copy per
  // object.
  auto& statics = engine::StaticFields::instance();
  statics.add("GameManager.level_no", &GameManager::level_no);
  statics.add("GameManager.ModeNum", &GameManager::ModeNum);
  statics.add("GameManager.EnemiesTdm", &GameManager::EnemiesTdm);
  statics.add("GameManager.soldier_killed", &GameManager::soldier_killed);
  statics.add("GameManager.player_killed", &GameManager::player_killed);
  statics.add("GameManager.SoldiersKilledByPlayerTDM", &GameManager::SoldiersKilledByPlayerTDM);
  statics.add("GameManager.head_shot_count", &GameManager::head_shot_count);
  statics.add("GameManager.humvee_destroyed", &GameManager::humvee_destroyed);
  statics.add("GameManager.heli_destroyed", &GameManager::heli_destroyed);
  statics.add("GameManager.weapon_upgrade_no", &GameManager::weapon_upgrade_no);
  statics.add("GameManager.MapSelected", &GameManager::MapSelected);
  statics.add("GameManager.PlayerSpeed", &GameManager::PlayerSpeed);
}
