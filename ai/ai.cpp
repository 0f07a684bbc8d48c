/*
 * Holds the soldier's set-up, movement, speech and answer to the player's commands, on which its
 * timed sequences build. on_enable finds components and resets timers, and starts SpawnNPC unless
 * a spawner placed the soldier; start then joins the roster, fetches the navigation agent and
 * rolls the spawn chance. Movement goes through TravelToPoint, which hands speedAmt to the agent
 * and then to SetSpeed, so animation and footstep interval follow the same speed. The flag
 * attackFinished is shared by all of this: while a shot is in progress no new destination is taken
 * and the idle pose is held back.
 */
#include "ai/ai.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/soldiers/waypoint_set.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "view/camera_control.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kCommandGate = 0.5f;  // seconds between two commands, and between quick uses
constexpr float kVoiceMaxDistance = 10;
constexpr float kMinVoicePitch = 0.94f;

// Both of the soldier's own sources: fully 3D, heard to 10 units, silent until asked.
void set_up_source(engine::audio::AudioSource& s, float volume) {
  s.set_play_on_awake(false);
  s.set_volume(volume);
  s.set_pitch(1);
  s.set_spatial_blend(1);
  s.set_doppler_level(0);
  s.bypass_effects = true;
  s.bypass_listener_effects = true;
  s.bypass_reverb_zones = true;
  s.set_rolloff_mode(engine::audio::RolloffMode::Linear);
  s.set_max_distance(kVoiceMaxDistance);
}

}  // namespace

// The time stamps in this class are floats, so the world clock is converted here once and every
// comparison uses the same precision.
float AI::now() const { return static_cast<float>(world().time().time); }

// The height is measured along upVec, which on_enable sets to the world's up, so a tilted soldier
// still looks from straight above its position.
Vec3 AI::eye() const { return transform().position() + upVec * eyeHeight; }

GameObject* AI::lean_object() const {
  fps::PlayerMover* m = playerMover.get();
  return m ? m->lean_object.get() : nullptr;
}

// The result goes into targetEyeHeight, an offset along the target's up axis. A capsule 2 units
// high puts the aim point 0.5 above the player's position.
float AI::player_aim_height() const {
  fps::PlayerMover* m = playerMover.get();
  auto* capsule = m ? m->capsule.get() : nullptr;
  return capsule ? capsule->height() * 0.25f : 0.0f;
}

// The null test matters: with no target and no player both pointers are null, and a bare
// comparison would report a player target in a scene without a player.
bool AI::target_is_player() const {
  GameObject* t = target.get();
  return t && t == player_body();
}

bool AI::target_is_lean() const {
  GameObject* t = target.get();
  return t && t == lean_object();
}

// A disabled brain counts as dead. The target object is tested as well, because ChangeFaction
// clears target without touching TargetAIComponent.
bool AI::target_is_soldier_alive() const {
  fps::SoldierBrain* b = TargetAIComponent.get();
  return b && b->enabled() && target.get();
}

// Clearing TargetAIComponent keeps target_is_soldier_alive from pairing the old soldier's brain
// with the player's body. Without a player the former target stays as it was.
void AI::aim_at_player() {
  GameObject* body = player_body();
  if (!body) return;
  target = body;
  TargetAIComponent.reset();
  targetEyeHeight = player_aim_height();
}

engine::physics::PhysicsWorld* AI::physics() {
  if (!physics_) physics_ = &world().service<engine::physics::PhysicsWorld>();
  return physics_;
}

// SetSpeed passes 0 for standing, 1 for walking and 2 for running. The parameter ids are looked up
// again only when AnimatorComponent points to another animator, since ids from one need not fit
// another; a negative id skips the write.
void AI::set_anim_state(int state) {
  engine::anim::Animator* a = AnimatorComponent.get();
  if (!a) return;
  if (anim_ids_of_ != a) {
    anim_state_id_ = a->parameter_id("AnimState");
    attack_trigger_id_ = a->parameter_id("Attack");
    anim_ids_of_ = a;
  }
  if (anim_state_id_ >= 0) a->set_integer(anim_state_id_, state);
}

// Safe to repeat: each reference is overwritten only when a new value is found, so a call that
// finds less keeps what an earlier one got. It runs on activation, at start, and again from the
// hearing test while the rack is still missing.
void AI::take_player_from_camera() {
  GameObject* main = world().find_with_tag("MainCamera");
  CameraControl* camera = main ? main->get<CameraControl>() : nullptr;
  if (!camera) return;
  if (GameObject* body = camera->playerObj.get()) {
    playerObj = body;
    playerTransform = body;
    if (fps::PlayerMover* m = body->get<fps::PlayerMover>()) playerMover = m;
  }
  // The camera takes the weapon holder from the avatar at its own start, which may come
  // after ours; the walker knows the rack too.
  if (GameObject* weapons = camera->weaponObj.get()) {
    if (auto* rack = weapons->get_in_children<fps::WeaponRack>(true)) playerWeaponRack = rack;
  } else if (fps::PlayerMover* m = playerMover.get(); m && m->weapon_rack) {
    // Reached only when the camera has no weapon object yet. If it has one without a rack beneath
    // it, the former rack reference stays.
    playerWeaponRack = m->weapon_rack;
  }
}

// ---------------------------------------------------------------------------
// Lifecycle.

void AI::on_enable() {
  GameObject& self = game_object();
  myTransform = &transform();
  upVec = engine::math::kUp;
  startPosition = transform().position();
  timeout = 0;
  // A hit keeps the senses sharp for 6 seconds, so a last hit at -16 has worn off by -10. Starting
  // from 0 would make a fresh soldier behave as if just hit.
  attackedTime = -16;
  // Puts the last joke safely in the past. With a 5 second clip this gives -10, the joke counts as
  // over at -5, and the first command at time 0 or later may speak.
  if (jokeFx) jokePlaying = -2.0f * jokeFx->length();
  // Makes react() switch off collisions with the player again, for the colliders gathered below.
  collisionState = false;
  // Sequences stopped by a deactivation cannot finish their shot or turn; the restart
  // must not find the soldier still busy with one.
  attackFinished = true;
  turning = false;

  // Added once: a soldier activated again keeps the two sources it has.
  if (!footstepsFx) footstepsFx = &self.add<engine::audio::AudioSource>();
  if (!vocalFx) vocalFx = &self.add<engine::audio::AudioSource>();
  set_up_source(*footstepsFx, footStepVol);
  set_up_source(*vocalFx, vocalVol);

  // Written on each activation, so a value put into the field before that does not last.
  searchMask = fps::kSightMask;

  if (!objectWithAnims) objectWithAnims = self;
  engine::anim::Animator* animator = nullptr;
  if (GameObject* model = objectWithAnims.get()) {
    // The model's children are searched first and its parents second, so an animator sitting above
    // the chosen model is found too.
    animator = model->get_in_children<engine::anim::Animator>(true);
    if (!animator) animator = model->get_in_parent<engine::anim::Animator>();
  }
  AnimatorComponent = animator;

  take_player_from_camera();
  soldierGun = self.get_in_children<fps::SoldierGun>(true);
  soldierHealth = self.get<fps::SoldierHealth>();
  // Emptied first, or a second activation would list each collider twice.
  colliders.clear();
  for (auto* c : self.get_all_in_children<engine::physics::Collider>(true)) colliders.emplace_back(c);
  hits_.reserve(16);

  // Only a starting value: react() works the range out anew on each pass.
  attackRangeAmt = attackRange;
  set_anim_state(0);

  // Everything still running is stopped so that only one SpawnNPC drives the soldier. One placed
  // by a spawner is left alone, because the spawner starts that sequence itself.
  if (!spawned) {
    stop_all_routines();
    start_routine(SpawnNPC(), "SpawnNPC");
  }
}

void AI::start() {
  if (GameObject* manager = world().find(fps::kRosterObjectName)) {
    NPCMgrObj = manager;
    if (auto* roster = manager->get<fps::SoldierRoster>()) {
      soldierRoster = roster;
      roster->register_brain(*this);
    }
  }
  take_player_from_camera();
  agent = game_object().get<engine::nav::NavAgent>();
  // With a chance of 0.25 about three soldiers in four are removed here. The roll comes after
  // registration, and a removed soldier leaves the roster again through on_destroy.
  if (engine::Random::global().value() > randomSpawnChance) world().destroy(game_object());
}

// Only a brain that reached its first frame registered, and it knows where.
void AI::on_destroy() {
  if (fps::SoldierRoster* roster = soldierRoster.get()) roster->unregister_brain(*this);
}

void AI::stop_brain() {
  SoldierBrain::stop_brain();
  // A sequence cut off halfway cannot reset these flags itself. Left false, attackFinished would
  // make TravelToPoint and SearchTarget return at once when the brain runs again.
  attackFinished = true;
  turning = false;
  stepInterval = -1;
}

// ---------------------------------------------------------------------------
// Movement.

void AI::stop_agent() {
  if (auto* a = agent.get()) a->set_stopped(true);
}

// Callers set speedAmt first, as it is read here for both agent and animation. During a shot the
// request is dropped, not queued, so the caller has to ask again on a later pass.
void AI::TravelToPoint(const Vec3& position) {
  if (!attackFinished) return;
  if (auto* a = agent.get()) {
    a->set_destination(position);
    a->set_stopped(false);
    a->set_speed(speedAmt);
  }
  // Must follow set_destination: SetSpeed asks the agent for a path, and a soldier without one
  // would be given the standing pose just as it sets off.
  SetSpeed(speedAmt);
}

// With the default walkSpeed of 1, a speed of 6 runs and a speed of exactly 1 walks, because the
// first test is strict. Zero speed or no path means standing.
void AI::SetSpeed(float speed) {
  engine::nav::NavAgent* a = agent.get();
  // A path being planned counts: the agent is already on its way to it.
  const bool has_path = a && (a->has_path() || a->path_pending());
  if (speed > walkSpeed && has_path) {
    set_anim_state(2);
    stepInterval = runStepTime;
  } else if (speed > 0 && has_path) {
    set_anim_state(1);
    stepInterval = walkStepTime;
  } else {
    // The idle pose waits until the shot is finished and attackTime has passed, so it does not cut
    // off the attack animation. The footsteps stop at once in either case.
    if (attackFinished && attackTime < now()) set_anim_state(0);
    stepInterval = -1;
  }
}

void AI::stop_moving() {
  speedAmt = 0;
  stop_agent();
  SetSpeed(0);
  if (attackFinished && attackTime < now()) set_anim_state(0);
}

// Keeps a companion near the player without flickering between gaits. With the default distance of
// 2.5 it stops within 2.5 units and runs beyond 5. In between it keeps its current speed until 2
// seconds after it was last beyond 5, then walks.
void AI::follow_the_player() {
  // An order from GoToPosition outranks following. The next accepted CommandNPC clears the flag.
  if (orderedMove) {
    stop_moving();
    return;
  }
  GameObject* body = player_body();
  if (!body) return;
  const Vec3 p = body->transform().position();
  const float d = engine::math::distance(transform().position(), p);
  if (d <= pickNextDestDist) {
    stop_moving();
    return;
  }
  const float t = now();
  if (d > 2 * pickNextDestDist) {
    speedAmt = runSpeed;
    lastRunTime = t;
  } else if (t - lastRunTime > 2) {
    speedAmt = walkSpeed;
  }
  InitializeAnim();
  TravelToPoint(p);
}

void AI::SearchTarget(const Vec3&) {
  if (!attackFinished) return;
  // With no usable target left, clearing timeout ends the search now instead of letting it run
  // out.
  if (!target_is_player() && !target_is_lean() && !target_is_soldier_alive()) {
    damaged = false;
    timeout = 0;
    return;
  }
  // A hunting soldier keeps its destination and speed; this step only checked that its target
  // still exists.
  if (huntPlayer) return;
  speedAmt = runSpeed;
  // target can be followed without a null test, since each of the three checks above requires it
  // to be set.
  TravelToPoint(target->transform().position());
}

// Walks the route to and fro, taking an empty result from point() as the end. On points 0, 1 and
// 2, going forward from 2 finds no point 3, so the direction flips and 1 is returned; then comes
// 0, and from there the direction flips again to 1.
engine::ObjectRef AI::PickNextWaypoint(engine::ObjectRef currentWaypoint, int curWaypointNumber) {
  (void)currentWaypoint;
  fps::WaypointSet* route = waypointSet.get();
  if (!route) return {};
  const int n = curWaypointNumber;
  if (!countBackwards) {
    if (GameObject* next = route->point(n + 1)) return engine::ObjectRef(next);
    countBackwards = true;
    return engine::ObjectRef(route->point(n - 1));
  }
  if (n > 0) return engine::ObjectRef(route->point(n - 1));
  countBackwards = false;
  return engine::ObjectRef(route->point(1));
}

// Makes animInit true for a single step. The first call sets both flags, the second clears
// animInit, and later calls leave it false because animInitialized stays set.
void AI::InitializeAnim() {
  if (animInit || animInitialized) {
    animInit = false;
  } else {
    animInit = true;
    animInitialized = true;
  }
}

// Records the order without moving the soldier: the position becomes its new post in
// startPosition. With runToPos true, follow_the_player stands still instead of following.
void AI::GoToPosition(const Vec3& position, bool runToPos) {
  cancelRotate = true;
  orderedMove = runToPos;
  startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
  factionNum = factionChange;
  // The old target was chosen for the former side. Once react() perceives nothing, it asks the
  // roster again with the new factionNum.
  target.reset();
}

// ---------------------------------------------------------------------------
// Voice.

const AI::ClipPtr& AI::random_clip(const std::vector<ClipPtr>& clips) {
  // The list must not be empty. The upper bound is taken as exclusive, so three clips give index
  // 0, 1 or 2.
  return clips[static_cast<size_t>(engine::Random::global().range(0, static_cast<int>(clips.size())))];
}

void AI::play_voice(const ClipPtr& clip, float volume) {
  engine::audio::AudioSource* voice = vocalFx.get();
  if (!voice || !clip) return;
  voice->set_volume(volume);
  // A slightly different pitch each time keeps repeated lines from sounding identical. Volume and
  // pitch are set on each call because the joke and the taunts share this source.
  voice->set_pitch(engine::Random::global().range(kMinVoicePitch, 1.0f));
  voice->set_spatial_blend(1);
  voice->set_clip(clip);
  voice->play_one_shot(clip);
}

// Answers the player's use key for companions, meaning side 1 with followOnUse. One use can do two
// things: toggle between following and staying, at most once per half second, and count toward the
// joke, which also counts the uses that come too fast to toggle.
void AI::CommandNPC() {
  if (factionNum != 1 || !followOnUse) return;
  const float t = now();
  engine::Random& rng = engine::Random::global();

  if (commandedTime + kCommandGate < t) {
    cancelRotate = false;
    orderedMove = false;
    commandedTime = t;
    // A soldier busy with a shot or a turn still takes the order but does not turn to face the
    // player.
    if (GameObject* body = player_body(); body && attackFinished && !turning) {
      stop_routine("RotateTowards");
      start_routine(RotateTowards(body->transform().position(), 10, 2, false), "RotateTowards");
    }

    // A joke of 5 seconds begun at 20 blocks spoken replies until 25. The order itself is still
    // carried out, silently.
    const bool joke_playing = jokeFx && jokePlaying + jokeFx->length() > t;
    const ClipPtr* first;
    const ClipPtr* second;
    if (followPlayer) {
      first = &stayFx1;
      second = &stayFx2;
      // Staying makes the present spot the new post, so the companion does not go back to where it
      // first stood.
      startPosition = transform().position();
      followPlayer = false;
    } else {
      first = &followFx1;
      second = &followFx2;
      followPlayer = true;
    }
    if ((*first || *second) && !joke_playing) {
      const ClipPtr& pick = rng.value() > 0.5f ? *first : *second;
      // One clip of the pair may be missing; the other speaks for both.
      play_voice(pick ? pick : (*first ? *first : *second), vocalVol);
    }
  }

  if (jokeFx) {
    // A use within half a second of the last adds one; a slower one starts again at 1. With
    // jokeActivate at 33 the joke comes on the 34th quick use in a row.
    jokeCount = t - talkedTime < kCommandGate ? jokeCount + 1 : 1;
    talkedTime = t;
    if (jokeCount > jokeActivate) {
      const ClipPtr& joke = jokeFx2 && rng.value() > 0.5f ? jokeFx2 : jokeFx;
      if (engine::audio::AudioSource* voice = vocalFx.get()) {
        voice->set_volume(vocalVol);
        // Played at its natural pitch, unlike the other lines. A lower pitch would stretch the
        // clip past the length that joke_playing reckons with.
        voice->set_pitch(1);
        voice->set_clip(joke);
        voice->play_one_shot(joke);
      }
      jokePlaying = t;
      jokeCount = 0;
    }
  }
}

// ---------------------------------------------------------------------------

void AI::reflect(engine::Reflect<AI>& r) {
  r.name("AI");
  fps::SoldierBrain::reflect_fields(r);

  r.field("standWatch", &AI::standWatch);
  r.field("waypointSet", &AI::waypointSet);
  r.field("firstWaypoint", &AI::firstWaypoint);
  r.field("patrolOnce", &AI::patrolOnce);
  r.field("walkOnPatrol", &AI::walkOnPatrol);
  r.field("followOnUse", &AI::followOnUse);
  r.field("randomSpawnChance", &AI::randomSpawnChance);
  r.field("runSpeed", &AI::runSpeed);
  r.field("walkSpeed", &AI::walkSpeed);
  r.field("pickNextDestDist", &AI::pickNextDestDist);
  r.field("shootRange", &AI::shootRange);
  r.field("attackRange", &AI::attackRange);
  r.field("listenRange", &AI::listenRange);
  r.field("shootAngle", &AI::shootAngle);
  r.field("delayShootTime", &AI::delayShootTime);
  r.field("shotDuration", &AI::shotDuration);
  // The mask is unsigned but is shown as an int; the casts keep its bits in both directions.
  r.property<int>(
      "searchMask", [](AI& a) { return static_cast<int>(a.searchMask); },
      [](AI& a, int m) { a.searchMask = static_cast<uint32_t>(m); });
  r.field("objectWithAnims", &AI::objectWithAnims);
  r.field("IsSniper", &AI::IsSniper);
  r.field("PlayerDeathCamTargetPoint", &AI::PlayerDeathCamTargetPoint);
  r.field("IsAllowToAttack", &AI::IsAllowToAttack);

  r.field("footSteps", &AI::footSteps);
  r.field("footStepVol", &AI::footStepVol);
  r.field("walkStepTime", &AI::walkStepTime);
  r.field("runStepTime", &AI::runStepTime);
  r.field("vocalVol", &AI::vocalVol);
  r.field("tauntSnds", &AI::tauntSnds);
  r.field("tauntDelay", &AI::tauntDelay);
  r.field("tauntChance", &AI::tauntChance);
  r.field("tauntVol", &AI::tauntVol);
  r.field("cancelAttackTaunt", &AI::cancelAttackTaunt);
  r.field("alertSnds", &AI::alertSnds);
  r.field("alertVol", &AI::alertVol);
  r.field("stayFx1", &AI::stayFx1);
  r.field("stayFx2", &AI::stayFx2);
  r.field("followFx1", &AI::followFx1);
  r.field("followFx2", &AI::followFx2);
  r.field("jokeFx", &AI::jokeFx);
  r.field("jokeFx2", &AI::jokeFx2);
  r.field("jokeActivate", &AI::jokeActivate);

  // A raw pointer cannot be shown as a reference, so its object is given instead, or an empty
  // reference before activation. There is no setter.
  r.property<engine::ObjectRef>(
      "myTransform", [](AI& a) { return a.myTransform ? engine::ObjectRef(a.myTransform->game_object()) : engine::ObjectRef(); },
      {});
  r.field("upVec", &AI::upVec);
  r.field("playerObj", &AI::playerObj);
  r.field("playerTransform", &AI::playerTransform);
  r.field("playerMover", &AI::playerMover);
  r.field("playerWeaponRack", &AI::playerWeaponRack);
  r.field("playerCurrentGun", &AI::playerCurrentGun);
  r.field("soldierGun", &AI::soldierGun);
  r.field("soldierHealth", &AI::soldierHealth);
  r.field("soldierRoster", &AI::soldierRoster);
  r.field("NPCMgrObj", &AI::NPCMgrObj);
  r.field("agent", &AI::agent);
  r.field("AnimatorComponent", &AI::AnimatorComponent);
  r.field("colliders", &AI::colliders);
  r.field("footstepsFx", &AI::footstepsFx);
  r.field("vocalFx", &AI::vocalFx);

  r.field("targetVisible", &AI::targetVisible);
  r.field("sightBlocked", &AI::sightBlocked);
  r.field("playerIsBehind", &AI::playerIsBehind);
  r.field("targetPos", &AI::targetPos);
  r.field("targetDirection", &AI::targetDirection);
  r.field("targetDistance", &AI::targetDistance);
  // Only the point is exposed, since the pointers in the hit do not outlive the frame of the test.
  r.property<Vec3>("attackHit", [](AI& a) { return a.attackHit.point; }, {});
  r.field("pursueTarget", &AI::pursueTarget);
  r.field("heardTarget", &AI::heardTarget);
  r.field("timeout", &AI::timeout);
  r.field("attackRangeAmt", &AI::attackRangeAmt);
  r.field("spawnTime", &AI::spawnTime);

  r.field("speedAmt", &AI::speedAmt);
  r.field("startPosition", &AI::startPosition);
  r.field("curWayPoint", &AI::curWayPoint);
  r.field("countBackwards", &AI::countBackwards);
  r.field("followPlayer", &AI::followPlayer);
  r.field("orderedMove", &AI::orderedMove);
  r.field("cancelRotate", &AI::cancelRotate);
  r.field("turning", &AI::turning);
  r.field("lastRunTime", &AI::lastRunTime);
  r.field("commandedTime", &AI::commandedTime);
  r.field("talkedTime", &AI::talkedTime);
  r.field("jokePlaying", &AI::jokePlaying);
  r.field("jokeCount", &AI::jokeCount);
  r.field("stepInterval", &AI::stepInterval);
  r.field("idleYaw", &AI::idleYaw);
  r.field("movingYaw", &AI::movingYaw);
  r.field("yawAmt", &AI::yawAmt);
  r.field("attackFinished", &AI::attackFinished);
  r.field("alertTaunt", &AI::alertTaunt);
  r.field("lastTauntTime", &AI::lastTauntTime);
  r.field("animInit", &AI::animInit);
  r.field("animInitialized", &AI::animInitialized);
  r.field("collisionState", &AI::collisionState);
  r.field("spawned", &AI::spawned);

  r.method("SpawnNPC", &AI::SpawnNPC);
  r.method("CanSeeTarget", &AI::CanSeeTarget);
  r.method("SearchTarget", &AI::SearchTarget);
  r.method("TravelToPoint", &AI::TravelToPoint);
  r.method("SetSpeed", &AI::SetSpeed);
  r.method("PickNextWaypoint", &AI::PickNextWaypoint);
  r.method("InitializeAnim", &AI::InitializeAnim);
  r.method("CommandNPC", &AI::CommandNPC);
  r.method("GoToPosition", &AI::GoToPosition);
  r.method("ChangeFaction", &AI::ChangeFaction);
  r.method("StandWatch", &AI::StandWatch);
  r.method("Patrol", &AI::Patrol);
  r.method("AttackTarget", &AI::AttackTarget);
  r.method("Shoot", &AI::Shoot);
  // The name leads to the one-argument version, because a caller by name passes just a position.
  r.method("RotateTowards", &AI::RotateTowardsPoint);
  r.method("UpdateModelYaw", &AI::UpdateModelYaw);
  r.method("PlayFootSteps", &AI::PlayFootSteps);
  r.method("command", &AI::command);
}
