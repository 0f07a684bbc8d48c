/*
 * Takes one soldier from hits to death and runs its blinking. Damage enters through apply_damage,
 * which lowers the hit points, lets react_to_hit redirect the brain and calls die once they reach
 * zero; an air strike goes to die directly. The dead flag ends both routes, so die runs once per
 * soldier. Blinking is stepped by update and shares may_take_damage with the damage path, which is
 * how it makes the soldier invulnerable.
 */
#include "fps/soldiers/soldier_health.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/death_sound.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/soldiers/soldier_roster.h"

namespace fps {

namespace {

// Below this share of its starting hit points a soldier turns on whoever hit it.
constexpr float kTurnOnAttackerShare = 0.65f;

}  // namespace

// Overwrites whatever initial_hit_points held, so hit_points must have its full value before
// awake. Later changes to hit_points do not move the threshold in react_to_hit.
void SoldierHealth::awake() { initial_hit_points = hit_points; }

void SoldierHealth::start() {
  resolve_brain();
  if (!gun)
    if (SoldierGun* g = game_object().get_in_children<SoldierGun>(true)) gun = g;
}

// Looked up again at each use until a brain is found, then kept in the field. Callers must accept
// null.
SoldierBrain* SoldierHealth::resolve_brain() {
  if (SoldierBrain* b = brain.get()) return b;
  if (SoldierBrain* b = game_object().get<SoldierBrain>()) {
    brain = b;
    return b;
  }
  return nullptr;
}

// With a roster present its answer is final, even a null body; the tag search is for worlds
// without one. Both paths write capsule_height, which is 0 when the tagged body has no controller.
engine::GameObject* SoldierHealth::player_body(float& capsule_height) const {
  if (SoldierRoster* roster = SoldierRoster::find(world())) {
    engine::GameObject* body = roster->find_player();
    capsule_height = roster->player_capsule_height();
    return body;
  }
  engine::GameObject* body = world().find_with_tag("Player");
  auto* capsule = body ? body->get<engine::physics::CharacterController>() : nullptr;
  capsule_height = capsule ? capsule->height() : 0.0f;
  return body;
}

bool SoldierHealth::apply_damage(float amount, const DamageSource& source) {
  // Written as a negated comparison so that NaN is refused along with negative amounts. A zero
  // amount passes and still counts as being attacked.
  if (dead || !may_take_damage || !(amount >= 0.0f)) return false;
  hit_points -= amount;
  if (SoldierBrain* b = resolve_brain()) b->attackedTime = static_cast<float>(world().time().time);
  // Runs before the death check, so even a killing hit may retarget the brain that die then stops.
  react_to_hit(source);
  if (hit_points <= 0.0f) {
    die(source);
    return true;
  }
  return false;
}

void SoldierHealth::react_to_hit(const DamageSource& source) {
  SoldierBrain* b = resolve_brain();
  // The damaged flag makes the first accepted attacker stick: while it is set, later hits do not
  // change the target. The early returns below leave it clear, so the next hit can try again.
  if (!b || b->huntPlayer || b->damaged) return;
  // Starting from 100, a hit that leaves 64 passes this test and one that leaves 65 does not.
  if (!(hit_points < initial_hit_points * kTurnOnAttackerShare)) return;
  switch (source.kind) {
    case DamageSource::Kind::Soldier: {
      SoldierBrain* attacker = source.soldier.get();
      if (!attacker || attacker == b || attacker->factionNum == b->factionNum) return;
      b->target = attacker->game_object();
      b->TargetAIComponent = attacker;
      b->targetEyeHeight = attacker->eyeHeight;
      b->damaged = true;
      return;
    }
    case DamageSource::Kind::Player: {
      if (b->ignoreFriendlyFire) return;
      float capsule_height = 0;
      engine::GameObject* body = player_body(capsule_height);
      if (!body) return;
      b->target = body;
      b->playerAttacked = true;
      // Drops the brain of an earlier soldier target, which would otherwise stay paired with the
      // player's body.
      b->TargetAIComponent.reset();
      b->targetEyeHeight = capsule_height * 0.25f;
      b->damaged = true;
      return;
    }
    default:
      return;
  }
}

// Yaw 0 points along +z and 90 along +x. An attacker at the origin and a soldier at (3, 0, 3) give
// atan2(3, 3), a fall toward 45 degrees.
float SoldierHealth::fall_yaw(const DamageSource& source) const {
  engine::Vec3 from{0.0f};
  bool known = false;
  if (source.kind == DamageSource::Kind::Soldier) {
    if (SoldierBrain* attacker = source.soldier.get()) {
      from = attacker->transform().position();
      known = true;
    }
  } else if (source.kind == DamageSource::Kind::Player) {
    float unused = 0;
    if (engine::GameObject* body = player_body(unused)) {
      from = body->transform().position();
      known = true;
    }
  }
  if (known) {
    engine::Vec3 away = transform().position() - from;
    away.y = 0;
    // Within a millimetre on the ground plane there is no usable direction, so the random yaw
    // below is taken instead.
    if (engine::math::sqr_magnitude(away) > 1e-6f) return std::atan2(away.x, away.z) * engine::math::kRad2Deg;
  }
  // Blasts and unknown sources throw the body any way.
  return engine::Random::global().range(0.0f, 360.0f);
}

void SoldierHealth::die(const DamageSource& source) {
  // Set before anything else, so a hook that damages this soldier again is turned away instead of
  // starting a second death.
  dead = true;
  // Gives the renderers their own materials back now, because update returns early for the dead
  // and would leave the body in a blink material.
  if (blink_running_) end_blink();
  blink = false;
  engine::GameObject& soldier = game_object();
  float yaw = fall_yaw(source);

  // A disabled brain is how other soldiers recognise a dead target.
  if (SoldierBrain* b = resolve_brain()) {
    b->AmAttacking = false;
    b->stop_brain();
    b->set_enabled(false);
  }
  for (auto* animator : soldier.get_all_in_children<engine::anim::Animator>(true)) animator->set_enabled(false);
  SoldierGun* g = gun.get();
  if (!g) g = soldier.get_in_children<SoldierGun>(true);
  if (g) g->set_enabled(false);
  if (auto* agent = soldier.get_in_children<engine::nav::NavAgent>(true)) agent->set_enabled(false);

  // Boxes that belong to another SoldierHealth keep their layer; those with no owner are treated
  // as this soldier's.
  for (auto* box : soldier.get_all_in_children<HitLocation>(true))
    if (box->health.get() == this || !box->health) box->game_object().set_layer(kLayerRagdoll);

  // A pose under the assigned model wins over one found elsewhere below the soldier. SoldierPose
  // plays the fall from its own late_update, so it is left enabled here.
  SoldierPose* pose = nullptr;
  if (engine::GameObject* m = model.get()) pose = m->get_in_children<SoldierPose>(true);
  if (!pose) pose = soldier.get_in_children<SoldierPose>(true);
  if (pose) pose->fall(yaw);

  // The voice is cut before the death cry.
  for (auto* source_ : soldier.get_all_in_children<engine::audio::AudioSource>(true)) source_->stop();
  if (auto* cry = soldier.get_in_children<DeathSound>(true)) cry->play_death_sound();

  world().destroy(soldier, remove_after);

  // A companion's death reports through its own hook alone, even when the player fired the shot.
  if (is_companion) {
    if (on_companion_died) on_companion_died();
    return;
  }
  // The personal kill is counted before the death that may end the mission.
  if (source.kind == DamageSource::Kind::Player && on_killed_by_player) on_killed_by_player();
  if (on_died) on_died(is_sniper);
}

// Skips apply_damage, so neither blinking nor may_take_damage protects the soldier and the brain
// does not retarget. The hook gets the position before the death starts.
void SoldierHealth::kill_by_air_strike() {
  if (dead) return;
  if (on_air_strike_kill) on_air_strike_kill(transform().position());
  if (dead) return;  // the hook may have killed it already
  hit_points = 0;
  die(DamageSource{DamageSource::Kind::AirStrike, {}});
}

void SoldierHealth::start_blink() {
  blink = true;
  may_take_damage = false;
  begin_blink();
}

// Also reached from update when blink was set directly. Restarting a running blink resets the
// counter but keeps the saved materials; saving again would record a blink material as the
// original.
void SoldierHealth::begin_blink() {
  blink_counter_ = 0;
  if (!blink_running_) {
    original_materials_.resize(renderers.size());
    for (size_t i = 0; i < renderers.size(); ++i) {
      auto* r = renderers[i].get();
      original_materials_[i] = r ? r->material : nullptr;
    }
  }
  blink_running_ = true;
  may_take_damage = false;
}

void SoldierHealth::end_blink() {
  // The renderer list is public and may have changed length since the materials were saved, so the
  // shorter of the two bounds the loop.
  size_t n = std::min(renderers.size(), original_materials_.size());
  for (size_t i = 0; i < n; ++i)
    if (auto* r = renderers[i].get()) r->material = original_materials_[i];
  original_materials_.clear();
  blink_running_ = false;
  blink_counter_ = 0;
  blink = false;
  // Damage is switched on here whatever the flag held before the blink.
  may_take_damage = true;
}

void SoldierHealth::update() {
  if (dead) return;
  if (!blink) {
    if (blink_running_) end_blink();  // cancelled from outside
    return;
  }
  if (!blink_running_) begin_blink();
  ++blink_counter_;
  // Counts updates, not seconds. With 300 frames, updates 1 to 299 show a blink material and
  // number 300 restores the originals; a value of 1 or less ends the blink on its first update.
  if (blink_counter_ >= blink_frames) {
    end_blink();
    return;
  }
  // Odd counts show a, even counts b. A missing material shows the original instead, so setting
  // just one still flickers.
  const auto& shown = (blink_counter_ & 1) ? blink_material_a : blink_material_b;
  size_t n = std::min(renderers.size(), original_materials_.size());
  for (size_t i = 0; i < n; ++i)
    if (auto* r = renderers[i].get()) r->material = shown ? shown : original_materials_[i];
}

// The blink materials, the renderers and the hooks are not registered, so they have to be set from
// code.
void SoldierHealth::reflect(engine::Reflect<SoldierHealth>& r) {
  r.name("SoldierHealth");
  r.field("brain", &SoldierHealth::brain);
  r.field("gun", &SoldierHealth::gun);
  r.field("model", &SoldierHealth::model);
  r.field("hit_points", &SoldierHealth::hit_points);
  r.field("initial_hit_points", &SoldierHealth::initial_hit_points);
  r.field("may_take_damage", &SoldierHealth::may_take_damage);
  r.field("blink", &SoldierHealth::blink);
  r.field("blink_frames", &SoldierHealth::blink_frames);
  r.field("is_companion", &SoldierHealth::is_companion);
  r.field("is_sniper", &SoldierHealth::is_sniper);
  r.field("dead", &SoldierHealth::dead);
  r.field("remove_after", &SoldierHealth::remove_after);
  r.method("start_blink", &SoldierHealth::start_blink);
  r.method("kill_by_air_strike", &SoldierHealth::kill_by_air_strike);
}

}  // namespace fps
