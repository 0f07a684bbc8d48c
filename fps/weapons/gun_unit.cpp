/*
 * Runs one weapon, be it gun, grenade or knife, by comparing time stamps with the game clock. A
 * trigger pull enters at fire, which checks the weapon's state, its draw time and the interval
 * since the last shot, then branches into a knife swing, a grenade throw or a volley of rays. Rays
 * and knife strikes both end in apply_hit, which deals the damage, the push and the impact effect.
 * update completes what takes time: reloads, delayed swings and bursts whose pulls have stopped.
 * The rack leads to the avatar, camera and recoil, and its uses here allow for a null rack.
 */
#include "fps/weapons/gun_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/grenade.h"
#include "fps/weapons/impact_effects.h"
#include "fps/weapons/weapon_rack.h"
#include "fps/weapons/weapon_sounds.h"

namespace fps {

using engine::Vec3;
namespace physics = engine::physics;

namespace {
// Float game-time stamps against frame-sized intervals: without the slack a rate of
// 15 frames' worth of time would sometimes wait for a 16th frame.
constexpr float kSlack = 1e-4f;
constexpr float kKnifeRadius = 0.25f;
}  // namespace

const char* gun_kind_name(GunKind kind) {
  switch (kind) {
    case GunKind::Pistol: return "pistol";
    case GunKind::AssaultRifle: return "assault_rifle";
    case GunKind::Shotgun: return "shotgun";
    case GunKind::SniperRifle: return "sniper_rifle";
    case GunKind::MachineGun: return "machine_gun";
    case GunKind::Grenade: return "grenade";
    case GunKind::Knife: return "knife";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

float GunUnit::now() const { return static_cast<float>(world().time().time); }

bool GunUnit::zoomed() const {
  WeaponRack* r = rack.get();
  PlayerAvatar* a = r ? r->avatar.get() : nullptr;
  return a && a->zoomed;
}

void GunUnit::set_scope_zoom(float value_0_to_100) {
  // A NaN would pass through clamp unchanged and spoil sight_fov, so values that are not finite
  // are dropped and the earlier zoom stays.
  if (!std::isfinite(value_0_to_100)) return;
  scope_zoom_ = std::clamp(value_0_to_100, 0.0f, 100.0f);
}

float GunUnit::sight_fov() const {
  if (!has_scope) return zoom_fov;
  // Linear from the widest view at zoom 0 to the narrowest at 100. With scope_fov_max 40 and
  // scope_fov_min 10, a zoom of 25 gives 40 - 30 * 0.25 = 32.5.
  return scope_fov_max + (scope_fov_min - scope_fov_max) * (scope_zoom_ / 100.0f);
}

// The draw time counts from the rack's last switch: switched at 12.0 with a ready_time of 0.5, the
// gun is ready from 12.5. Without a rack there is no wait.
bool GunUnit::ready() const {
  WeaponRack* r = rack.get();
  if (!r) return true;
  return now() + kSlack >= r->switch_time + ready_time;
}

// Mirrors the checks in fire without its side effects, so a rule changed in one must be changed in
// the other. An empty gun is simply false here, where fire would reload or click.
bool GunUnit::can_fire() const {
  if (!is_active_and_enabled() || reloading || swing_pending_) return false;
  if (WeaponRack* r = rack.get())
    if (PlayerAvatar* a = r->avatar.get(); a && a->dead) return false;
  if (!ready() || now() + kSlack < last_shot_time + fire_rate) return false;
  if (is_melee()) return true;
  if (is_grenade()) return ammo > 0;
  return bullets_left > 0;
}

// Returns true only when a shot, throw or swing was actually started; a pull that leads to a
// reload or a click returns false.
bool GunUnit::fire() {
  if (!is_active_and_enabled()) return false;
  // Stamped before the checks below, so a pull refused between two shots still keeps the burst
  // alive. update ends an untriggered burst once the frame count is two past this one: a pull in
  // frame 100 lasts through 101.
  last_pull_frame_ = world().time().frame_count;
  if (reloading || swing_pending_) return false;
  if (WeaponRack* r = rack.get())
    if (PlayerAvatar* a = r->avatar.get(); a && a->dead) return false;
  const float t = now();
  // fire_rate is the time between shots, not shots per second: with 0.1, a shot at 5.0 allows the
  // next at 5.1.
  if (!ready() || t + kSlack < last_shot_time + fire_rate) return false;

  if (is_melee()) {
    last_shot_time = t;
    begin_burst(t);
    swing_knife();
    return true;
  }
  if (is_grenade()) {
    if (ammo <= 0) {
      empty_click(t);
      return false;
    }
    // Grenades have no clip; each throw comes straight out of ammo.
    --ammo;
    last_shot_time = t;
    begin_burst(t);
    throw_grenade();
    return true;
  }
  // With rounds in reserve the pull only starts a reload; the shot needs a new pull after it ends.
  if (bullets_left <= 0) {
    if (ammo > 0)
      reload();
    else
      empty_click(t);
    return false;
  }
  --bullets_left;
  last_shot_time = t;
  begin_burst(t);
  play(fire_sound);
  shoot_rays();
  kick();
  return true;
}

// fire_start_time keeps the first shot of a burst, as later shots find firing already set.
void GunUnit::begin_burst(float t) {
  if (!firing) fire_start_time = t;
  firing = true;
}

// Does nothing when no burst is running, so repeated calls leave release_timer at the real
// release.
void GunUnit::trigger_released() {
  if (!firing) return;
  firing = false;
  release_timer = now();
}

void GunUnit::empty_click(float t) {
  // One click per fire interval while the trigger is worked on an empty gun.
  if (t + kSlack < last_click_time_ + std::max(fire_rate, 0.2f)) return;
  last_click_time_ = t;
  play(empty_sound);
}

// Only sets the end time. The rounds move in update, which is why an interrupted reload costs
// nothing.
void GunUnit::reload() {
  if (reloading || is_melee() || is_grenade()) return;
  if (!is_active_and_enabled()) return;
  if (ammo <= 0 || bullets_left >= bullets_per_clip) return;
  reloading = true;
  reload_end_ = now() + reload_time;
  // fire refuses pulls from here on, so the running burst is closed now.
  trigger_released();
  play(reload_sound);
}

void GunUnit::reset_state() {
  reloading = false;
  swing_pending_ = false;
  trigger_released();
}

void GunUnit::awake() {
  // Sounds already assigned take precedence over the defaults for the kind.
  const GunSounds& sounds = gun_sounds(kind);
  if (!fire_sound) fire_sound = sounds.fire;
  if (!reload_sound) reload_sound = sounds.reload;
  if (!empty_sound) empty_sound = sounds.empty;
  auto* source = game_object().get<engine::audio::AudioSource>();
  if (!source) {
    source = &game_object().add<engine::audio::AudioSource>();
    source->set_play_on_awake(false);
  }
  audio_ = source;
}

void GunUnit::update() {
  const float t = now();
  if (reloading && t + kSlack >= reload_end_) {
    reloading = false;
    const int room = std::max(0, bullets_per_clip - bullets_left);
    // The smallest of the free room, the rounds per reload and the reserve. With a clip of 30, 10
    // left, bullets_to_reload 30 and ammo 12, it is min(20, 30, 12) = 12, leaving 22 in the clip
    // and none in reserve.
    const int put_in = std::min({room, std::max(0, bullets_to_reload), ammo});
    bullets_left += put_in;
    ammo -= put_in;
  }
  if (swing_pending_ && t + kSlack >= swing_due_) {
    swing_pending_ = false;
    // Aims afresh, so a delayed swing lands where the player looks now, not where he looked at the
    // pull.
    knife_strike();
  }
  // A burst started without the player's trigger (the avatar's auto-fire) ends once the
  // pulls stop coming.
  if (firing && !(rack && rack->trigger_held()) && world().time().frame_count > last_pull_frame_ + 1)
    trigger_released();
}

void GunUnit::on_disable() {
  // Putting the gun away interrupts a reload; the rounds stay where they were.
  reset_state();
}

void GunUnit::play(const engine::audio::ClipPtr& clip, float volume) {
  if (!clip) return;
  if (auto* source = audio_.get(); source && source->is_active_and_enabled()) source->play_one_shot(clip, volume);
}

// Prefers the avatar's own camera to the world's main one. The result can be null, and the callers
// then aim along the gun's transform.
engine::render::Camera* GunUnit::aim_camera() const {
  if (WeaponRack* r = rack.get())
    if (PlayerAvatar* a = r->avatar.get())
      if (engine::GameObject* o = a->camera_object.get())
        if (auto* cam = o->get<engine::render::Camera>()) return cam;
  return engine::render::Camera::main(world());
}

ImpactEffects* GunUnit::effects() {
  // While nothing is found, each call searches again, so effects that appear later are still used.
  if (ImpactEffects* e = effects_.get()) return e;
  ImpactEffects* e = ImpactEffects::find(world());
  effects_ = e;
  return e;
}

// Rays start at the camera so that shots go to the centre of the view; only the flash and the
// tracers start at the muzzle.
void GunUnit::shoot_rays() {
  engine::render::Camera* cam = aim_camera();
  engine::render::Ray ray;
  Vec3 right = engine::math::kRight, up = engine::math::kUp;
  if (cam) {
    ray = cam->viewport_point_to_ray({0.5f, 0.5f, 0.0f});
    right = cam->transform().right();
    up = cam->transform().up();
  } else {
    ray.origin = transform().position();
    ray.direction = transform().forward();
    right = transform().right();
    up = transform().up();
  }
  // The radius of the spread disc one unit ahead: 2 degrees gives about 0.035 and 45 gives 1. The
  // clamp keeps the angle well away from 90, where the tangent runs off to infinity.
  const float cone = std::tan(std::clamp(zoomed() ? zoom_spread : spread, 0.0f, 45.0f) * engine::math::kDeg2Rad);
  auto& physics = world().service<physics::PhysicsWorld>();
  engine::Random& random = engine::Random::global();
  ImpactEffects* fx = effects();
  engine::GameObject* muzzle_object = muzzle.get();
  const Vec3 muzzle_point = muzzle_object ? muzzle_object->transform().position() : ray.point(0.5f);
  if (fx) fx->muzzle_flash(muzzle_point, ray.direction);

  // Several pellets can strike a head in one shot, but it is reported once.
  bool head_reported = false;
  // A projectile_count of zero or less still fires one ray.
  const int pellets = std::max(1, projectile_count);
  for (int i = 0; i < pellets; ++i) {
    const engine::Vec2 offset = random.inside_unit_circle() * cone;
    // The sideways offset lengthens the vector, so it is brought back to unit length; a miss then
    // ends its tracer exactly range away.
    const Vec3 direction = engine::math::normalized(ray.direction + right * offset.x + up * offset.y);
    physics::RaycastHit hit;
    Vec3 end;
    if (physics.raycast(ray.origin, direction, &hit, range, kBulletMask)) {
      end = hit.point;
      if (apply_hit(hit, direction) && !head_reported) {
        head_reported = true;
        if (WeaponRack* r = rack.get())
          if (PlayerAvatar* a = r->avatar.get()) a->report_head_shot();
      }
    } else {
      end = ray.origin + direction * range;
    }
    if (fx) fx->tracer(muzzle_point, end);
  }
}

// Returns true only for a head hit on a living soldier who can take damage. Each pellet comes
// through here on its own, so damage and push add up over a volley.
bool GunUnit::apply_hit(const physics::RaycastHit& hit, const Vec3& direction) {
  bool head = false;
  ImpactKind impact = ImpactKind::Hard;
  if (hit.object) {
    if (auto* location = hit.object->get_in_parent<HitLocation>()) {
      impact = ImpactKind::Flesh;
      SoldierHealth* health = location->health.get();
      // Falls back to a search up the hierarchy when the hit location has no health assigned.
      if (!health) health = hit.object->get_in_parent<SoldierHealth>();
      if (health && !health->dead) {
        float multiplier = 1.0f;
        if (location->part == BodyPart::Head) multiplier = head_multiplier;
        if (location->part == BodyPart::Limb) multiplier = limb_multiplier;
        // A blinking (invulnerable) soldier takes nothing, so it makes no head shot either.
        head = location->part == BodyPart::Head && health->may_take_damage && !health->blink;
        // Parts other than head and limb keep a multiplier of 1. With damage 50 and a
        // head_multiplier of 4, a head hit deals 200. The head flag is settled before this call,
        // so it reflects the soldier's state when hit.
        health->apply_damage(damage * multiplier, DamageSource::player());
      }
    } else if (hit.object->layer() == kLayerTerrain) {
      impact = ImpactKind::Dirt;
    }
  }
  // The push does not depend on damage: loose props and dead bodies are moved as well, but
  // kinematic bodies are not.
  if (hit.collider)
    if (physics::RigidBody* body = hit.collider->attached_rigidbody(); body && !body->is_kinematic())
      body->add_force(direction * force, physics::ForceMode::Impulse);
  if (ImpactEffects* fx = effects()) fx->impact(hit.point, hit.normal, impact);
  return head;
}

void GunUnit::kick() {
  WeaponRack* r = rack.get();
  PlayerAvatar* a = r ? r->avatar.get() : nullptr;
  LookInput* look = a ? a->look_input.get() : nullptr;
  if (!look) return;
  // Braced at the sights, the gun climbs less.
  const float up = recoil * (zoomed() ? 0.6f : 1.0f);
  // The sideways part is at most 35% of the climb: a recoil of 2 at the sights gives 1.2 up and
  // between -0.42 and 0.42 across.
  look->kick(up, engine::Random::global().range(-0.35f, 0.35f) * up);
  if (auto* animations = look->game_object().get<RigAnimations>()) animations->fire_kick(up * 0.5f);
}

void GunUnit::swing_knife() {
  play(fire_sound);
  // Without a delay the strike falls within the same call, and swing_pending_ is never raised.
  if (melee_swing_delay <= 0) {
    knife_strike();
    return;
  }
  swing_pending_ = true;
  swing_due_ = now() + melee_swing_delay;
}

void GunUnit::knife_strike() {
  engine::render::Camera* cam = aim_camera();
  const engine::Transform& from = cam ? cam->transform() : transform();
  const Vec3 origin = from.position();
  const Vec3 direction = from.forward();
  auto& physics = world().service<physics::PhysicsWorld>();
  physics::RaycastHit hit;
  // The sphere sweep finds a body beside the line of sight; the ray catches one so close
  // that the sphere starts inside it.
  bool got = physics.sphere_cast(origin, kKnifeRadius, direction, &hit, range, kBulletMask) ||
             physics.raycast(origin, direction, &hit, range, kBulletMask);
  if (!got) return;
  if (apply_hit(hit, direction))
    if (WeaponRack* r = rack.get())
      if (PlayerAvatar* a = r->avatar.get()) a->report_head_shot();
}

void GunUnit::throw_grenade() {
  play(fire_sound);
  engine::render::Camera* cam = aim_camera();
  const engine::Transform& from = cam ? cam->transform() : transform();
  const Vec3 forward = from.forward();
  // Starts 0.6 ahead of the eye and 0.1 below it.
  const Vec3 origin = from.position() + forward * 0.6f - from.up() * 0.1f;
  // The lift is along the world's up, whatever the aim: a throw_speed of 15 gives 15 along the
  // view plus 3 upward.
  Vec3 velocity = forward * throw_speed + engine::math::kUp * (throw_speed * 0.2f);
  PlayerAvatar* thrower = nullptr;
  if (WeaponRack* r = rack.get()) {
    thrower = r->avatar.get();
    // Adds the thrower's own motion, so a grenade thrown on the run keeps his speed.
    if (PlayerMover* mover = r->mover.get()) velocity += mover->velocity;
  }
  Grenade& grenade = Grenade::spawn(world(), origin, velocity, thrower);
  // These can follow spawn because the grenade reads them only when it checks its fuse and
  // explodes.
  grenade.fuse = fuse_time;
  grenade.radius = blast_radius;
  grenade.damage = damage;
}

void GunUnit::reflect(engine::Reflect<GunUnit>& r) {
  r.name("GunUnit");
  r.field("rack", &GunUnit::rack);
  r.field("view_model", &GunUnit::view_model);
  r.field("muzzle", &GunUnit::muzzle);
  r.field("display_name", &GunUnit::display_name);
  r.field("kind", &GunUnit::kind);
  r.field("weapon_number", &GunUnit::weapon_number);
  r.field("bullets_per_clip", &GunUnit::bullets_per_clip);
  r.field("bullets_to_reload", &GunUnit::bullets_to_reload);
  r.field("bullets_left", &GunUnit::bullets_left);
  r.field("ammo", &GunUnit::ammo);
  r.field("max_ammo", &GunUnit::max_ammo);
  r.field("reload_time", &GunUnit::reload_time);
  r.field("automatic", &GunUnit::automatic);
  r.field("fire_rate", &GunUnit::fire_rate);
  r.field("projectile_count", &GunUnit::projectile_count);
  r.field("spread", &GunUnit::spread);
  r.field("zoom_spread", &GunUnit::zoom_spread);
  r.field("range", &GunUnit::range);
  r.field("damage", &GunUnit::damage);
  r.field("head_multiplier", &GunUnit::head_multiplier);
  r.field("limb_multiplier", &GunUnit::limb_multiplier);
  r.field("force", &GunUnit::force);
  r.field("blast_radius", &GunUnit::blast_radius);
  r.field("throw_speed", &GunUnit::throw_speed);
  r.field("fuse_time", &GunUnit::fuse_time);
  r.field("recoil", &GunUnit::recoil);
  r.field("silent", &GunUnit::silent);
  r.field("weight", &GunUnit::weight);
  r.field("ready_time", &GunUnit::ready_time);
  r.field("melee_swing_delay", &GunUnit::melee_swing_delay);
  r.field("zoom_fov", &GunUnit::zoom_fov);
  r.field("has_scope", &GunUnit::has_scope);
  r.field("scope_fov_min", &GunUnit::scope_fov_min);
  r.field("scope_fov_max", &GunUnit::scope_fov_max);
  r.field("zoom_in_third_person_as_first", &GunUnit::zoom_in_third_person_as_first);
  r.field("hip_position", &GunUnit::hip_position);
  r.field("aim_position", &GunUnit::aim_position);
  r.field("fire_start_time", &GunUnit::fire_start_time);
  r.field("release_timer", &GunUnit::release_timer);
  r.field("last_shot_time", &GunUnit::last_shot_time);
  r.field("reloading", &GunUnit::reloading);
  r.field("firing", &GunUnit::firing);
  r.field("fire_sound", &GunUnit::fire_sound);
  r.field("reload_sound", &GunUnit::reload_sound);
  r.field("empty_sound", &GunUnit::empty_sound);
  // Goes through the setter, so values written by reflection are clamped too.
  r.property<float>("scope_zoom", [](GunUnit& g) { return g.scope_zoom(); },
                    [](GunUnit& g, float v) { g.set_scope_zoom(v); });
  // Given an empty setter, as the value is computed from the scope settings and the zoom.
  r.property<float>("sight_fov", [](GunUnit& g) { return g.sight_fov(); }, {});
  r.method("fire", &GunUnit::fire);
  r.method("reload", &GunUnit::reload);
  r.method("trigger_released", &GunUnit::trigger_released);
  r.method("set_scope_zoom", &GunUnit::set_scope_zoom);
}

}  // namespace fps
