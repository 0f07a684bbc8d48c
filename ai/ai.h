#pragma once
// The soldier's brain. The framework's brain base carries side, target and alert state;
// this adds the soldier's set-up on the navigation mesh, its perception (a sight ray and
// hearing), target choice and loss, its movement through the navigation agent, its voice
// and footsteps, and the timed sequences that guard, patrol, attack, shoot and turn. It
// also carries what the mission reads and writes on every soldier: the sniper flag
// reported at death, the death replay camera's target point, and the permission to fire.
//
// Perception runs once per pass of a sequence (0.3 s, one frame while the animation is
// initialising), never every frame. Per-frame work is the turn and the model's yaw.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/physics_types.h"
#include "engine/routine.h"
#include "fps/layers.h"
#include "fps/soldiers/soldier_brain.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace nav {
class NavAgent;
}
namespace physics {
class Collider;
class PhysicsWorld;
}  // namespace physics
}  // namespace engine

namespace fps {
class GunUnit;
class PlayerMover;
class SoldierGun;
class SoldierHealth;
class SoldierRoster;
class WaypointSet;
class WeaponRack;
}  // namespace fps

class AI : public fps::SoldierBrain {
 public:
  using ClipPtr = engine::audio::ClipPtr;

  // Configuration (side, hunting, friendly fire, eye height and sneak factor are in the base).
  bool standWatch = false;                  // guard the start position instead of patrolling
  engine::Ref<fps::WaypointSet> waypointSet;  // patrol route
  int firstWaypoint = 1;                    // one-based
  bool patrolOnce = false;                  // stop at the last point instead of walking back
  bool walkOnPatrol = true;
  bool followOnUse = false;                 // a companion follows or stays when the player uses it
  float randomSpawnChance = 1;              // chance the soldier stays in the scene
  float runSpeed = 6;
  float walkSpeed = 1;
  float pickNextDestDist = 2.5f;            // arrival distance for points, the post and following
  float shootRange = 15;
  float attackRange = 30;                   // sight distance
  float listenRange = 30;
  float shootAngle = 3;                     // degrees
  float delayShootTime = 0.35f;             // before and after each shot
  float shotDuration = 0.4f;                // base of the random pause after a shot
  uint32_t searchMask = fps::kSightMask;    // layers the sight ray tests
  engine::ObjectRef objectWithAnims;        // the model the animator and yaw drive; the soldier when empty

  bool IsSniper = false;
  engine::ObjectRef PlayerDeathCamTargetPoint;
  bool IsAllowToAttack = false;  // set and cleared by the spawner's allow and stop commands

  // Audio.
  std::vector<ClipPtr> footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1;
  float runStepTime = 1;
  float vocalVol = 0.7f;
  std::vector<ClipPtr> tauntSnds;
  float tauntDelay = 2;
  float tauntChance = 0.5f;
  float tauntVol = 0.7f;
  bool cancelAttackTaunt = false;  // a shot cuts the voice short
  std::vector<ClipPtr> alertSnds;
  float alertVol = 0.7f;
  ClipPtr stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;
  int jokeActivate = 33;

  // References, set up on activation and before the first frame.
  engine::Transform* myTransform = nullptr;
  engine::Vec3 upVec{0, 1, 0};
  engine::ObjectRef playerObj;
  engine::ObjectRef playerTransform;  // the player's body, whose transform is read
  engine::Ref<fps::PlayerMover> playerMover;
  engine::Ref<fps::WeaponRack> playerWeaponRack;
  engine::Ref<fps::GunUnit> playerCurrentGun;
  engine::Ref<fps::SoldierGun> soldierGun;
  engine::Ref<fps::SoldierHealth> soldierHealth;
  engine::Ref<fps::SoldierRoster> soldierRoster;
  engine::ObjectRef NPCMgrObj;
  engine::Ref<engine::nav::NavAgent> agent;
  engine::Ref<engine::anim::Animator> AnimatorComponent;
  std::vector<engine::Ref<engine::physics::Collider>> colliders;
  engine::Ref<engine::audio::AudioSource> footstepsFx;
  engine::Ref<engine::audio::AudioSource> vocalFx;

  // Perception and target state (target, its brain and eye height, the last seen
  // position, heardPlayer, damaged, playerAttacked and attackedTime are in the base).
  bool targetVisible = false;
  bool sightBlocked = false;
  bool playerIsBehind = false;
  engine::Vec3 targetPos{0.0f};
  engine::Vec3 targetDirection{0.0f};
  float targetDistance = 0;
  // The hit on the target of the last clear sight test; its pointers are valid only
  // during the frame of the test.
  engine::physics::RaycastHit attackHit;
  bool pursueTarget = false;  // the target is the player's lean point
  bool heardTarget = false;
  float timeout = 0;          // an alerted soldier searches until this game time
  float attackRangeAmt = 30;  // effective sight distance
  float spawnTime = 0;

  // Movement and attack state (attackTime is in the base).
  float speedAmt = 1;
  engine::Vec3 startPosition{0.0f};
  engine::ObjectRef curWayPoint;
  bool countBackwards = false;
  bool followPlayer = false;
  bool orderedMove = false;
  bool cancelRotate = false;
  bool turning = false;
  float lastRunTime = 0;
  float commandedTime = 0;
  float talkedTime = 0;  // last use, for counting quick uses toward the joke
  float jokePlaying = 0;
  int jokeCount = 0;
  float stepInterval = -1;  // seconds between footsteps; -1 standing
  float idleYaw = 0;
  float movingYaw = 0;
  float yawAmt = 0;
  bool attackFinished = true;  // no shot in progress
  bool alertTaunt = false;
  float lastTauntTime = 0;
  bool animInit = false;
  bool animInitialized = false;
  bool collisionState = false;
  bool spawned = false;  // placed by a spawner that starts SpawnNPC itself

  // Operations.
  engine::Routine SpawnNPC();
  void CanSeeTarget();
  void SearchTarget(const engine::Vec3& position);
  void TravelToPoint(const engine::Vec3& position);
  void SetSpeed(float speed);
  engine::ObjectRef PickNextWaypoint(engine::ObjectRef currentWaypoint, int curWaypointNumber);
  void InitializeAnim();
  void CommandNPC();
  void GoToPosition(const engine::Vec3& position, bool runToPos);
  void ChangeFaction(int factionChange);

  // Sequences.
  engine::Routine StandWatch();
  engine::Routine Patrol();
  engine::Routine AttackTarget();
  engine::Routine Shoot();
  engine::Routine RotateTowards(engine::Vec3 position, float rotationSpeed, float turnTimer, bool attacking);
  engine::Routine UpdateModelYaw();
  engine::Routine PlayFootSteps();

  // The framework's hooks.
  void stop_brain() override;
  void command() override { CommandNPC(); }

  void on_enable() override;
  void start() override;
  void on_destroy() override;

  static void reflect(engine::Reflect<AI>& r);

 private:
  float now() const;
  engine::Vec3 eye() const;
  // The player's parts; null when there is no player (no camera, tests, the range).
  engine::GameObject* player_body() const { return playerObj.get(); }
  engine::GameObject* lean_object() const;
  float player_aim_height() const;  // capsule height × 0.25, 0 without a capsule
  bool target_is_player() const;
  bool target_is_lean() const;
  bool target_is_soldier_alive() const;  // a soldier target whose brain is enabled
  void aim_at_player();
  void take_player_from_camera();
  engine::physics::PhysicsWorld* physics();
  void set_anim_state(int state);

  // Steps shared by the sequences.
  bool react();  // true: a target is perceived and the attack should run
  void ask_roster();
  void stop_moving();
  void follow_the_player();
  void stop_agent();
  void play_voice(const ClipPtr& clip, float volume);
  const ClipPtr& random_clip(const std::vector<ClipPtr>& clips);
  // The one-argument turn reached by name (console, messages): the command's turn.
  engine::Routine RotateTowardsPoint(engine::Vec3 position);

  engine::physics::PhysicsWorld* physics_ = nullptr;
  std::vector<engine::physics::RaycastHit> hits_;  // the sight ray's hits, reused
  int anim_state_id_ = -1;
  int attack_trigger_id_ = -1;
  const engine::anim::Animator* anim_ids_of_ = nullptr;  // the animator the two ids belong to
};
