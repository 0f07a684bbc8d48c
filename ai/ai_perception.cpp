// What the soldier perceives: the sight ray, hearing the player's shots and fighting
// soldiers, and the reaction step the guard and patrol sequences share.
#include "ai/ai.h"

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/world.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kAlertSeconds = 6;        // an alert or sighting keeps the soldier searching this long
constexpr float kHitAlertSeconds = 6;     // a hit sharpens the soldier's senses this long
constexpr float kShotHeardSeconds = 2;    // a burst is heard this long after it started
constexpr float kLandingDeafSeconds = 2.5f;  // after a landing the player's shots are not heard
constexpr float kSpawnBlindSeconds = 1;
constexpr float kLeanMinDistance = 2;
constexpr float kLeanMinAmount = 0.1f;
// About 117 degrees away from straight ahead. A player at 130 degrees gives -0.64 and counts as
// behind; one at 110 gives -0.34 and does not.
constexpr float kBehindDot = -0.45f;

}  // namespace

// Updates the target and the flags that react() reads: targetVisible, heardPlayer and heardTarget.
// The order matters: lost targets are dropped first, then hearing and leaning may change the
// target, and only then is the sight ray cast at the final choice. During the first second after
// spawning nothing is changed.
void AI::CanSeeTarget() {
  const float t = now();
  if (t < spawnTime + kSpawnBlindSeconds) return;

  // A dead target soldier, or a target whose object went away.
  {
    fps::SoldierBrain* tai = TargetAIComponent.get();
    GameObject* tgt = target.get();
    if ((tai && !tai->enabled()) || (tgt && !tgt->active_in_hierarchy())) {
      heardTarget = false;
      targetVisible = false;
      TargetAIComponent.reset();
      target.reset();
      return;
    }
  }

  const Vec3 eye_pos = eye();
  fps::PlayerMover* mover = playerMover.get();
  GameObject* body = player_body();
  auto* capsule = mover ? mover->capsule.get() : nullptr;
  // Soldiers of side 1 skip the player entirely until playerAttacked is set.
  if ((factionNum != 1 || playerAttacked) && capsule && body) {
    const float aim = capsule->height() * 0.25f;
    engine::Transform& pt = body->transform();
    const float d = engine::math::distance(eye_pos, pt.position() + pt.up() * aim);

    // Hearing.
    if (!heardPlayer && !huntPlayer && t > mover->drop_time + kLandingDeafSeconds && d < listenRange &&
        (!target || target_is_player() || target_is_lean())) {
      // The rack may not have existed when the soldier started. If it is still missing, gun stays
      // null and nothing is heard.
      if (!playerWeaponRack) take_player_from_camera();
      fps::WeaponRack* rack = playerWeaponRack.get();
      fps::GunUnit* gun = rack ? rack->current() : nullptr;
      playerCurrentGun = gun;
      // A burst begun at 10 can be heard until 12, but a silent gun is not heard at all.
      if (gun && t < gun->fire_start_time + kShotHeardSeconds && !gun->silent) {
        if (!target_is_lean()) {
          aim_at_player();
        } else {
          targetEyeHeight = 0;
          pursueTarget = true;
        }
        heardPlayer = true;
        timeout = t + kAlertSeconds;
        // Hearing is enough for this pass, so the sight ray is left for the next one.
        return;
      }
    }

    // Repeated on each pass and at whatever distance, so a hunter goes back to the player even
    // after taking another target.
    if (huntPlayer) aim_at_player();

    // Peeking round a corner: an alerted soldier aims at the lean point.
    if (d < attackRangeAmt) {
      GameObject* lean = mover->lean_object.get();
      if (lean && d > kLeanMinDistance && mover->lean_amount > kLeanMinAmount && target_is_player() &&
          (t < attackedTime + kHitAlertSeconds || heardPlayer)) {
        target = lean;
        // The lean object's own position is the aim point, so no height is added.
        targetEyeHeight = 0;
      } else if ((d < kLeanMinDistance || mover->lean_amount < kLeanMinAmount) && target_is_lean()) {
        aim_at_player();
      }
    }
  }

  if (!target_is_player() && !target_is_lean() && !target_is_soldier_alive()) {
    targetVisible = false;
    return;
  }

  GameObject* tgt = target.get();
  engine::Transform& tt = tgt->transform();
  targetPos = tt.position() + tt.up() * targetEyeHeight;
  targetDistance = engine::math::distance(eye_pos, targetPos);
  // If eye and target coincide the division would fail, so the direction becomes zero.
  targetDirection = targetDistance > 0.00001f ? (targetPos - eye_pos) / targetDistance : Vec3(0.0f);

  if (targetDistance > attackRangeAmt) {
    targetVisible = false;
    sightBlocked = true;
    return;
  }

  // The ray ends at the target point, so whatever stands behind it cannot block the view.
  physics()->raycast_all(eye_pos, targetDirection, hits_, targetDistance, searchMask);

  sightBlocked = false;
  // Only an unsuspecting soldier can be approached from behind. Hunting, a running search, a hit
  // in the last 6 seconds, a heard shot or a sprinting player each skip this test.
  if (!huntPlayer && timeout < t && t > attackedTime + kHitAlertSeconds && target_is_player() && !heardPlayer &&
      !(mover && mover->sprint_active)) {
    if (engine::math::dot(targetDirection, transform().forward()) < kBehindDot) {
      sightBlocked = true;
      playerIsBehind = true;
      targetVisible = false;
      return;
    }
  }

  playerIsBehind = false;
  GameObject& self = game_object();
  // Companions do not fire through the player.
  const bool spare_player = factionNum == 1 && !playerAttacked;
  const engine::physics::Collider* player_capsule = capsule;
  const engine::physics::Collider* lean_collider = mover ? mover->lean_collider.get() : nullptr;
  // Hits on the soldier's own body are passed over, as the ray starts at its eye. The first hit on
  // anything else blocks the view, and the first on the target settles it as clear.
  for (const engine::physics::RaycastHit& hit : hits_) {
    GameObject* o = hit.object;
    if (!o) continue;
    const bool on_target = o->is_child_of(*tgt);
    const bool on_self = o->is_child_of(self);
    const bool on_player =
        hit.collider && (hit.collider == player_capsule || hit.collider == lean_collider);
    if ((!on_target && !on_self) || (spare_player && on_player)) {
      sightBlocked = true;
      break;
    }
    if (on_target) {
      attackHit = hit;
      break;
    }
  }

  // A ray that met nothing also ends up here as a clear view.
  if (!sightBlocked) {
    targetVisible = true;
    pursueTarget = target_is_lean();
    return;
  }

  // Cannot see it, but a soldier target that is firing close by is heard.
  if (fps::SoldierBrain* tai = TargetAIComponent.get();
      tai && !huntPlayer && tai->attackTime > t && targetDistance < listenRange) {
    // The soldier stays unseen, but this flag alone makes react() report a target.
    heardTarget = true;
    timeout = t + kAlertSeconds;
  }
  targetVisible = false;
}

bool AI::react() {
  const float t = now();
  // Set before CanSeeTarget, which reads it. With the default 30, a soldier hit within the last 6
  // seconds sees as far as 180.
  attackRangeAmt = t < attackedTime + kHitAlertSeconds ? attackRange * 6 : attackRange;

  // Tried on each pass until the player has an active body and a capsule, then done once per
  // activation.
  if (!collisionState) {
    GameObject* body = player_body();
    fps::PlayerMover* mover = playerMover.get();
    auto* capsule = mover ? mover->capsule.get() : nullptr;
    if (body && body->active_in_hierarchy() && capsule) {
      for (const auto& ref : colliders)
        if (engine::physics::Collider* c = ref.get()) physics()->ignore_collision(*c, *capsule);
      collisionState = true;
    }
  }

  CanSeeTarget();
  // target is tested too, because ChangeFaction clears it and leaves targetVisible as it was.
  if ((target && targetVisible) || heardPlayer || heardTarget) return true;
  // The roster is asked only when nothing is perceived, and the result stays false, so a target it
  // assigns is looked at on the next pass.
  ask_roster();
  return false;
}

void AI::ask_roster() {
  if (fps::SoldierRoster* roster = soldierRoster.get())
    roster->find_closest_target(*this, transform().position(), attackRangeAmt, factionNum);
}
