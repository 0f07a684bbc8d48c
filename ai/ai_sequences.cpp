// The soldier's timed sequences: the spawn, guarding a post, patrolling a route, the
// attack with its shots and turns, the model's yaw and the footsteps. All run on game
// time, so they stand still while the game is paused.
#include <cmath>

#include "ai/ai.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/random.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/waypoint_set.h"

using engine::GameObject;
using engine::Routine;
using engine::Vec3;

namespace {

constexpr float kPass = 0.3f;  // seconds between two passes of perception
// Counts from the last pass that saw the target: sight lost at second 10 means giving up soon
// after second 16.
constexpr float kAlertSeconds = 6;
constexpr float kHuntRange = 2048;
constexpr float kAgentAcceleration = 60;
constexpr float kSceneSettleSeconds = 1;  // no attack in the first second of a scene
constexpr float kBusyAfterShot = 2;
constexpr float kShotPauseSpread = 0.75f;
constexpr float kModelYawSpeed = 180;  // degrees per second
// A slerp factor per second, not degrees: 20 times a frame of 1/60 s closes a third of the
// remaining angle, so a turn starts fast and eases out.
constexpr float kAttackTurnSpeed = 20;
constexpr float kAttackTurnTime = 2;
constexpr float kCommandTurnSpeed = 10;
constexpr float kCommandTurnTime = 2;
constexpr float kTinyLength = 1e-5f;
constexpr float kStillDegrees = 1e-3f;  // a turn step smaller than this is not applied

}  // namespace

// Sets up the agent and the footstep and yaw loops, then hands over to one behaviour: AttackTarget
// for a hunter, Patrol for a soldier with a first waypoint and no standWatch, else StandWatch.
// Without an agent it ends before any of them starts.
Routine AI::SpawnNPC() {
  co_await engine::wait_seconds(0.1f);

  agent = game_object().get<engine::nav::NavAgent>();
  engine::nav::NavAgent* a = agent.get();
  if (!a) co_return;
  a->set_enabled(false);
  a->set_enabled(true);
  a->set_speed(runSpeed);
  a->set_acceleration(kAgentAcceleration);
  if (!a->is_on_nav_mesh()) {
    co_await engine::next_frame();
    // The component may be gone after the wait, so the pointer is fetched again and not reused.
    a = agent.get();
    if (!a || !a->is_on_nav_mesh()) co_return;  // off the mesh: stays where it is, without behaviour
  }

  spawnTime = now();
  // SpawnNPC runs again when a guard starts hunting; one footstep loop and one yaw loop are enough.
  stop_routine("PlayFootSteps");
  start_routine(PlayFootSteps(), "PlayFootSteps");
  // If the animated object is the soldier itself, writing a local yaw to it would fight with the
  // rotation that RotateTowards sets.
  if (objectWithAnims.get() != &game_object()) {
    stop_routine("UpdateModelYaw");
    start_routine(UpdateModelYaw(), "UpdateModelYaw");
  }

  if (huntPlayer) {
    factionNum = 2;
    attackRange = kHuntRange;
    if (GameObject* body = player_body()) {
      aim_at_player();
      lastVisibleTargetPosition = body->transform().position() + body->transform().up() * targetEyeHeight;
    }
    start_routine(AttackTarget(), "AttackTarget");
    speedAmt = runSpeed;
    if (GameObject* body = player_body()) TravelToPoint(body->transform().position());
    co_return;
  }

  fps::WaypointSet* route = waypointSet.get();
  // firstWaypoint counts from 1, so 1 asks the route for index 0.
  GameObject* first = route ? route->point(firstWaypoint - 1) : nullptr;
  if (!standWatch && first) {
    curWayPoint = first;
    speedAmt = runSpeed;
    startPosition = first->transform().position();
    TravelToPoint(startPosition);
    start_routine(Patrol(), "Patrol");
    co_return;
  }

  TravelToPoint(startPosition);
  start_routine(StandWatch(), "StandWatch");
}

// Fights when react() says so, and otherwise returns to startPosition, follows the player or
// stands. The awaited AttackTarget holds this loop until the fight is over, so no order to walk
// back is given meanwhile.
Routine AI::StandWatch() {
  for (;;) {
    // SpawnNPC starts the hunter's own AttackTarget, so this loop has to end here, or two routines
    // would steer the same agent.
    if (huntPlayer) {
      start_routine(SpawnNPC(), "SpawnNPC");
      co_return;
    }

    if (react()) co_await AttackTarget();

    // Shoot puts attackTime two seconds ahead, which keeps the soldier from walking off right
    // after a shot.
    if (!(attackTime > now())) {
      // An ordered move outranks following: the soldier first runs to startPosition, and once
      // within pickNextDestDist of it follows the player if followPlayer is set.
      const bool following = followPlayer && !orderedMove;
      if (!following) {
        if (engine::math::distance(transform().position(), startPosition) > pickNextDestDist) {
          speedAmt = orderedMove ? runSpeed : walkSpeed;
          InitializeAnim();
          TravelToPoint(startPosition);
        } else if (followPlayer) {
          follow_the_player();
        } else {
          stop_moving();
        }
      } else {
        follow_the_player();
      }
    }

    if (!animInit)
      co_await engine::wait_seconds(kPass);
    else
      co_await engine::next_frame();
  }
}

// Walks from waypoint to waypoint and ends by starting another routine: StandWatch at the end of
// the route, on a lost route or after an ordered move, SpawnNPC for a hunt.
Routine AI::Patrol() {
  for (;;) {
    if (huntPlayer) {
      start_routine(SpawnNPC(), "SpawnNPC");
      co_return;
    }
    GameObject* point = curWayPoint.get();
    fps::WaypointSet* route = waypointSet.get();
    if (!point || !route) {
      start_routine(StandWatch(), "StandWatch");
      co_return;
    }

    const Vec3 p = point->transform().position();
    const float d = engine::math::distance(transform().position(), p);
    const int n = route->index_of(point);
    // Without n >= 0 an index of -1 would count as the last point of an empty route, as 0 - 1 is
    // -1 too.
    const bool last = n >= 0 && n == route->count() - 1;
    if ((patrolOnce && last) || route->count() == 1) {
      if (d < pickNextDestDist) {
        // The point reached becomes the post, so StandWatch holds the soldier here instead of
        // sending it back to the first waypoint.
        startPosition = p;
        speedAmt = 0;
        start_routine(StandWatch(), "StandWatch");
        co_return;
      }
    } else if (d < pickNextDestDist) {
      // Takes effect on the next pass; p still holds the waypoint just reached for the rest of
      // this one.
      curWayPoint = PickNextWaypoint(curWayPoint, n);
      if (spawned) walkOnPatrol = true;
    }

    if (react()) {
      co_await AttackTarget();
    } else if (!(attackTime > now())) {
      if (orderedMove && !followPlayer) {
        if (engine::math::distance(transform().position(), startPosition) <= pickNextDestDist) {
          stop_moving();
          start_routine(StandWatch(), "StandWatch");
          co_return;
        }
        speedAmt = runSpeed;
        TravelToPoint(startPosition);
      } else if (!orderedMove && followPlayer) {
        follow_the_player();
      } else {
        speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
        TravelToPoint(p);
      }
    }

    co_await engine::wait_seconds(kPass);
  }
}

// Runs one fight: a pass checks the target, may speak, refreshes lastVisibleTargetPosition, looks,
// and then searches or turns and shoots. It returns when the target is gone, out of range or
// unseen for too long, and an awaiting StandWatch or Patrol then carries on.
Routine AI::AttackTarget() {
  engine::Random& rng = engine::Random::global();
  for (;;) {
    if (world().time().time_since_level_load() < kSceneSettleSeconds) co_await engine::wait_seconds(kSceneSettleSeconds);

    // The target is gone, or its soldier died.
    {
      GameObject* tgt = target.get();
      fps::SoldierBrain* tai = TargetAIComponent.get();
      if (!tgt || (tai && !tai->enabled() && !huntPlayer)) {
        timeout = 0;
        TargetAIComponent.reset();
        heardPlayer = false;
        heardTarget = false;
        damaged = false;
        co_return;
      }
    }

    float t = now();
    const bool alert_due = !alertTaunt && !alertSnds.empty();
    // The delay is tested before the random draw, so passes inside tauntDelay take no number from
    // the shared generator and do not shift a seeded run.
    if (t > lastTauntTime + tauntDelay && rng.value() < tauntChance && !alert_due && !tauntSnds.empty()) {
      play_voice(random_clip(tauntSnds), tauntVol);
      lastTauntTime = t;
    }
    if (alert_due) {
      play_voice(random_clip(alertSnds), alertVol);
      alertTaunt = true;
      lastTauntTime = t;
    }

    const float d = engine::math::distance(transform().position(), target->transform().position());
    if (!huntPlayer) {
      if (heardPlayer && (target_is_player() || target_is_lean())) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      if (heardTarget) {
        InitializeAnim();
        speedAmt = runSpeed;
        SearchTarget(lastVisibleTargetPosition);
      }
      if (d > attackRangeAmt) {
        target.reset();
        speedAmt = walkSpeed;
        co_return;
      }
    } else {
      InitializeAnim();
      if (GameObject* body = player_body()) {
        target = body;
        speedAmt = runSpeed;
        TravelToPoint(body->transform().position());
      } else {
        speedAmt = runSpeed;
      }
    }

    if (GameObject* lean = lean_object(); pursueTarget && lean) {
      lastVisibleTargetPosition = lean->transform().position();
    } else if (GameObject* tgt = target.get()) {
      lastVisibleTargetPosition = tgt->transform().position() + tgt->transform().up() * targetEyeHeight;
    }

    CanSeeTarget();
    t = now();

    if (!targetVisible) {
      AmAttacking = false;
      // A hunter neither searches nor gives up here: its path to the player's body was set earlier
      // in the pass.
      if (!huntPlayer && attackFinished) {
        if (timeout < t) {
          heardPlayer = false;
          heardTarget = false;
          alertTaunt = false;
          speedAmt = 0;
          SetSpeed(0);
          stop_agent();
          target.reset();
          co_return;
        }
        InitializeAnim();
        speedAmt = runSpeed;
        SetSpeed(runSpeed);
        SearchTarget(lastVisibleTargetPosition);
      }
    } else {
      timeout = t + kAlertSeconds;
      if (d <= shootRange) {
        // A turn can span many passes; the flag keeps a later pass from restarting it and its
        // timer.
        if (!turning) {
          stop_routine("RotateTowards");
          start_routine(RotateTowards(lastVisibleTargetPosition, kAttackTurnSpeed, kAttackTurnTime, true),
                        "RotateTowards");
        }
        speedAmt = 0;
        SetSpeed(0);
        if (auto* a = agent.get()) a->set_speed(0);
      } else if (!huntPlayer) {
        SearchTarget(lastVisibleTargetPosition);
      }
      InitializeAnim();
      speedAmt = runSpeed;

      // Height is taken out, so a target above or below does not widen the angle: with upVec (0,
      // 1, 0), the vector (3, 4, 0) becomes (3, 0, 0).
      Vec3 to_target = lastVisibleTargetPosition - eye();
      to_target -= upVec * engine::math::dot(to_target, upVec);
      const Vec3 facing = transform().forward();
      // Stays 0 when either vector is too short to give a direction, so a target straight overhead
      // counts as faced for a positive shootAngle.
      float a = 0;
      if (engine::math::magnitude(to_target) > kTinyLength && engine::math::magnitude(facing) > kTinyLength)
        a = engine::math::angle(facing, to_target);
      if (d < shootRange && a < shootAngle) {
        if (attackFinished) {
          co_await Shoot();
        } else {
          speedAmt = 0;
          if (auto* ag = agent.get()) ag->set_speed(0);
          stop_agent();
        }
      }
    }

    if (!animInit)
      co_await engine::wait_seconds(kPass);
    else
      co_await engine::next_frame();
  }
}

// Fires at most one shot: stops the soldier, starts the animation, waits delayShootTime, works the
// gun, then waits out a random pause. AttackTarget awaits it, so its perception rests for that
// whole time.
Routine AI::Shoot() {
  if (!IsAllowToAttack) co_return;
  attackFinished = false;
  AmAttacking = true;
  speedAmt = 0;
  SetSpeed(0);
  stop_agent();
  set_anim_state(3);
  if (engine::anim::Animator* animator = AnimatorComponent.get(); animator && attack_trigger_id_ >= 0)
    animator->set_trigger(attack_trigger_id_);

  co_await engine::wait_seconds(delayShootTime);

  if (fps::SoldierGun* gun = soldierGun.get()) {
    const float t = now();
    if (gun->reloading) {
      gun->shooting = false;
    } else if (!gun->shooting) {
      gun->fire_one_shot();
      gun->shot_start_time = t;
      gun->shooting = true;
      gun->done = false;
    } else if (t - gun->shot_start_time > gun->fire_rate) {
      gun->shooting = false;
    }
  }
  if (cancelAttackTaunt)
    if (auto* voice = vocalFx.get()) voice->stop();
  attackTime = now() + kBusyAfterShot;

  // With delayShootTime 0.2 and shotDuration 0.5 this second wait lasts 0.7 to 1.45 s.
  // AttackTarget shoots again only after attackFinished is back to true.
  co_await engine::wait_seconds(delayShootTime + engine::Random::global().range(shotDuration, shotDuration + kShotPauseSpread));
  attackFinished = true;
  set_anim_state(0);
}

// Turns the body about the vertical axis for at most turnTimer seconds of game time. The position
// is taken by value because the coroutine outlives the call, and AttackTarget passes
// lastVisibleTargetPosition, which the loop itself overwrites.
Routine AI::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
  const double start = world().time().time;
  SetSpeed(0);
  stop_agent();
  while (world().time().time - start < turnTimer) {
    if (cancelRotate) break;
    turning = true;
    if (!pursueTarget) {
      GameObject* tgt = target.get();
      if (attacking && tgt && (target_is_player() || target_is_soldier_alive()))
        lastVisibleTargetPosition = tgt->transform().position() + tgt->transform().up() * targetEyeHeight;
      else
        lastVisibleTargetPosition = position;
    } else if (GameObject* lean = lean_object()) {
      position = lean->transform().position();
    }

    engine::Transform& me = transform();
    const Vec3 here = me.position();
    const float dx = lastVisibleTargetPosition.x - here.x;
    const float dz = lastVisibleTargetPosition.z - here.z;
    if (dx == 0 || dz == 0) break;
    const engine::Quat want = engine::math::look_rotation(Vec3(dx, 0, dz));
    const engine::Quat turned =
        engine::math::slerp(me.rotation(), want, rotationSpeed * world().time().delta_time);
    const float yaw = engine::math::euler_angles(turned).y;
    // Compared by the shortest way round, so 359.5 and 0.5 degrees differ by 1, not 359. A tilt in
    // x or z forces the write, which levels the body.
    const engine::Vec3 was = me.euler_angles();
    // Facing the point already: leave the transform (and the body under it) untouched.
    if (std::fabs(engine::math::delta_angle(was.y, yaw)) > kStillDegrees || was.x != 0 || was.z != 0)
      me.set_rotation(engine::math::euler(0, yaw, 0));
    co_await engine::next_frame();
  }
  // Cleared whichever way the loop ended, so one cancel stops one turn and AttackTarget may start
  // the next.
  cancelRotate = false;
  turning = false;
}

Routine AI::RotateTowardsPoint(Vec3 position) {
  return RotateTowards(position, kCommandTurnSpeed, kCommandTurnTime, false);
}

Routine AI::UpdateModelYaw() {
  for (;;) {
    // A stepInterval of 0 or less stands for not walking. At 180 degrees a second, a change of 90
    // between the two yaws takes half a second.
    const float goal = stepInterval <= 0 ? idleYaw : movingYaw;
    yawAmt = engine::math::move_towards(yawAmt, goal, world().time().delta_time * kModelYawSpeed);
    if (GameObject* model = objectWithAnims.get()) model->transform().set_local_rotation(engine::math::euler(0, yawAmt, 0));
    co_await engine::next_frame();
  }
}

// The interval is read afresh after each wait, so a new pace counts from the following step. While
// the soldier stands, the loop polls once a frame, so the first step sounds promptly.
Routine AI::PlayFootSteps() {
  for (;;) {
    if (!footSteps.empty() && stepInterval > 0) {
      if (auto* source = footstepsFx.get()) {
        source->set_pitch(1);
        source->set_volume(footStepVol);
        source->play_one_shot(random_clip(footSteps));
      }
    }
    if (stepInterval > 0)
      co_await engine::wait_seconds(stepInterval);
    else
      co_await engine::next_frame();
  }
}
