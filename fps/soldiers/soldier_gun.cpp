/*
 * Settles each soldier shot by chance instead of by ballistics: a random draw against a
 * distance-based chance decides hit or miss, and only a miss is traced through the physics world.
 * fire_one_shot takes the target and aim height from the brain, spends a bullet, and then either
 * passes damage to the target's health or avatar or finds where the stray bullet ends. Emptying
 * the clip starts a reload; shots are refused until update sees the end time pass and refills it.
 */
#include "fps/soldiers/soldier_gun.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/impact_effects.h"

namespace fps {

namespace {

// What stops a bullet that missed: solid scenery, not bodies.
constexpr uint32_t kMissMask = layer_bit(kLayerDefault) | layer_bit(kLayerCover) | layer_bit(kLayerTerrain);
// How far a miss lands beside the aim point, and how far past it the bullet may fly.
constexpr float kMissOffsetMin = 0.6f;
constexpr float kMissOffsetMax = 1.4f;
constexpr float kMissOverflight = 30.0f;
// Muzzle height above the soldier's origin when the model has no muzzle point.
constexpr float kFallbackMuzzleHeight = 1.4f;

float now(const engine::World& w) { return static_cast<float>(w.time().time); }

}  // namespace

float SoldierGun::hit_chance(float distance) const {
  float chance;
  // Testing the near limit first keeps the division below safe: reaching it means near_distance <
  // distance < far_distance, so the divisor is positive even if the two limits are set equal or
  // swapped. With the defaults, 32.5 units is halfway (27.5 / 55), giving a chance of 0.5.
  if (!(distance > near_distance))
    chance = near_hit_chance;
  else if (distance >= far_distance)
    chance = far_hit_chance;
  else
    chance = engine::math::lerp(near_hit_chance, far_hit_chance,
                                (distance - near_distance) / (far_distance - near_distance));
  return engine::math::clamp01(chance);
}

SoldierBrain* SoldierGun::resolve_brain() {
  if (SoldierBrain* b = brain.get()) return b;
  // A brain found here is kept in the field; while there is none, every call searches again, so a
  // brain added later is still picked up.
  if (SoldierBrain* b = game_object().get_in_parent<SoldierBrain>()) {
    brain = b;
    return b;
  }
  return nullptr;
}

engine::Vec3 SoldierGun::muzzle_position() const {
  if (engine::GameObject* m = muzzle.get()) return m->transform().position();
  return transform().position() + transform().up() * kFallbackMuzzleHeight;
}

void SoldierGun::start_reload() {
  reloading = true;
  // bullets_left is untouched here; update refills the clip once this time is reached.
  reload_end_ = now(world()) + reload_time;
  if (reload_sound)
    if (auto* a = audio.get()) a->play_one_shot(reload_sound);
}

engine::Vec3 SoldierGun::miss_point(const engine::Vec3& from, const engine::Vec3& aim, bool& struck,
                                    bool& terrain) const {
  struck = terrain = false;
  engine::Random& rng = engine::Random::global();
  engine::Vec3 dir = engine::math::normalized(aim - from);
  // Removing the part along the flight leaves a purely sideways offset. A random direction almost
  // parallel to the flight leaves nearly nothing to normalize, hence the fallbacks; the second
  // covers a vertical shot, where the cross product with up vanishes too.
  engine::Vec3 side = engine::math::project_on_plane(rng.on_unit_sphere(), dir);
  if (engine::math::sqr_magnitude(side) < 1e-6f) side = engine::math::cross(dir, engine::math::kUp);
  if (engine::math::sqr_magnitude(side) < 1e-6f) side = engine::math::kRight;
  side = engine::math::normalized(side) * rng.range(kMissOffsetMin, kMissOffsetMax);
  engine::Vec3 miss_dir = engine::math::normalized(aim + side - from);
  // The ray runs on past the target so that a miss can strike scenery behind it. Passing 1 unit
  // beside an aim point 20 units away, it ends 50 units out, about 2.5 units off the line.
  float length = engine::math::distance(from, aim) + kMissOverflight;
  if (auto* physics = world().find_service<engine::physics::PhysicsWorld>()) {
    engine::physics::RaycastHit hit;
    if (physics->raycast(from, miss_dir, &hit, length, kMissMask)) {
      struck = true;
      terrain = hit.object && hit.object->layer() == kLayerTerrain;
      return hit.point;
    }
  }
  return from + miss_dir * length;
}

void SoldierGun::hit_target(SoldierBrain& shooter, engine::GameObject& target) {
  SoldierHealth* health = nullptr;
  // TargetAIComponent takes precedence over the target object, so code that changes one must keep
  // the other in step.
  if (SoldierBrain* other = shooter.TargetAIComponent.get()) health = other->game_object().get<SoldierHealth>();
  if (!health) health = target.get_in_parent<SoldierHealth>();
  if (health) {
    health->apply_damage(damage, DamageSource::from(shooter));
    return;
  }
  // The player's body, or his lean point whose parent is the body.
  if (PlayerAvatar* avatar = target.get_in_parent<PlayerAvatar>())
    avatar->apply_damage_from(damage, shooter.transform().position());
}

bool SoldierGun::fire_one_shot() {
  SoldierBrain* b = resolve_brain();
  if (!b || reloading) return false;
  // False means no shot as well as a miss. This branch catches a clip that is already empty, for
  // example when bullets_left was set from outside.
  if (bullets_left <= 0) {
    start_reload();
    return false;
  }
  engine::GameObject* target = b->target.get();
  if (!target) return false;

  engine::Transform& tt = target->transform();
  engine::Vec3 aim = tt.position() + tt.up() * b->targetEyeHeight;
  engine::Vec3 from = muzzle_position();
  engine::Vec3 dir = engine::math::normalized(aim - from);
  float distance = engine::math::distance(from, aim);

  --bullets_left;
  if (fire_sound)
    if (auto* a = audio.get()) a->play_one_shot(fire_sound);

  // The strict comparison keeps a chance of 0 from hitting even when the draw is 0.
  bool hit = engine::Random::global().value() < hit_chance(distance);
  ImpactEffects* fx = ImpactEffects::find(world());
  if (fx) fx->muzzle_flash(from, dir);
  if (hit) {
    bool flesh = target->get_in_parent<PlayerAvatar>() == nullptr;
    if (fx) {
      fx->tracer(from, aim);
      // The player sees his own blood on the screen; soldiers bleed in the world.
      if (flesh) fx->impact(aim, -dir, ImpactKind::Flesh);
    }
    hit_target(*b, *target);
  } else {
    bool struck = false, terrain = false;
    engine::Vec3 end = miss_point(from, aim, struck, terrain);
    if (fx) {
      fx->tracer(from, end);
      if (struck) fx->impact(end, -engine::math::normalized(end - from), terrain ? ImpactKind::Dirt : ImpactKind::Hard);
    }
  }

  if (bullets_left <= 0) start_reload();
  return hit;
}

void SoldierGun::start() { resolve_brain(); }

void SoldierGun::update() {
  // If reloading is set from outside, reload_end_ keeps its old value, so an end time already past
  // refills the clip on the next update.
  if (reloading && now(world()) >= reload_end_) {
    reloading = false;
    bullets_left = bullets_per_clip;
  }
}

void SoldierGun::reflect(engine::Reflect<SoldierGun>& r) {
  r.name("SoldierGun");
  r.field("brain", &SoldierGun::brain);
  r.field("muzzle", &SoldierGun::muzzle);
  r.field("audio", &SoldierGun::audio);
  r.field("fire_sound", &SoldierGun::fire_sound);
  r.field("reload_sound", &SoldierGun::reload_sound);
  r.field("damage", &SoldierGun::damage);
  r.field("fire_rate", &SoldierGun::fire_rate);
  r.field("bullets_per_clip", &SoldierGun::bullets_per_clip);
  r.field("bullets_left", &SoldierGun::bullets_left);
  r.field("reload_time", &SoldierGun::reload_time);
  r.field("near_hit_chance", &SoldierGun::near_hit_chance);
  r.field("near_distance", &SoldierGun::near_distance);
  r.field("far_hit_chance", &SoldierGun::far_hit_chance);
  r.field("far_distance", &SoldierGun::far_distance);
  r.field("shooting", &SoldierGun::shooting);
  r.field("reloading", &SoldierGun::reloading);
  r.field("done", &SoldierGun::done);
  r.field("shot_start_time", &SoldierGun::shot_start_time);
  r.method("fire_one_shot", &SoldierGun::fire_one_shot);
}

}  // namespace fps
