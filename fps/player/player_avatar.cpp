/*
 * Keeps the player's health from spawn to death and respawn, and turns a use press into an order
 * to a soldier. Profile values read in awake set the maximum, and initialise, run by both start
 * and restart, refills from it. Damage goes through apply_damage, which alone leads to die; from
 * then on the dead flag blocks damage, healing, firing and use until initialise clears it. Hooks
 * and component references are tested before use, so an avatar with few of them wired still works.
 */
#include "fps/player/player_avatar.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

namespace math = engine::math;
using engine::audio::AudioClip;
using engine::audio::ClipPtr;

constexpr float kDefaultArmour = 100.0f;
constexpr int kDefaultLives = 1;
constexpr int kDefaultGameType = 0;
// The default layer is in the mask so that a wall in front of a soldier takes the ray and blocks
// the order.
constexpr uint32_t kUseMask = layer_bit(kLayerDefault) | layer_bit(kLayerSoldier);
constexpr int kSampleRate = 22050;

// A voice-like sound: a tone gliding from one pitch to another under a decaying envelope,
// roughened with a little noise. Deterministic, so every run sounds the same.
ClipPtr glide(const char* name, float from_hz, float to_hz, float seconds, float roughness, float decay) {
  // Truncates to whole samples: 0.3 s at 22050 Hz gives 6615 frames.
  const size_t frames = static_cast<size_t>(seconds * kSampleRate);
  std::vector<float> samples(frames);
  uint32_t noise = 0x2545F491u;
  double phase = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float u = t / seconds;
    const float hz = math::lerp(from_hz, to_hz, u);
    // Phase is summed sample by sample because the pitch changes; sin(2 * pi * hz * t) with a
    // moving hz would sweep past the intended end pitch.
    phase += 2.0 * math::kPi * hz / kSampleRate;
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to [-1, 1).
    const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    // A 10 ms ramp from silence avoids a click at the start.
    const float attack = math::clamp01(t / 0.01f);
    const float envelope = attack * std::exp(-decay * u);
    // With roughness 0.35 the peak stays within 0.6 * (0.7 + 0.35) = 0.63, so the sample does not
    // clip.
    samples[i] = envelope * (0.7f * static_cast<float>(std::sin(phase)) + roughness * white) * 0.6f;
  }
  return AudioClip::from_float_samples(name, samples, 1, kSampleRate);
}

// Built on the first call and then shared by every avatar that has no clip of its own.
const ClipPtr& generated_pain() {
  static const ClipPtr clip = glide("player_pain", 260.0f, 150.0f, 0.22f, 0.35f, 3.0f);
  return clip;
}
const ClipPtr& generated_death() {
  static const ClipPtr clip = glide("player_death", 210.0f, 60.0f, 0.9f, 0.25f, 2.5f);
  return clip;
}
const ClipPtr& generated_heal() {
  static const ClipPtr clip = glide("player_heal", 620.0f, 990.0f, 0.3f, 0.0f, 1.5f);
  return clip;
}

}  // namespace

void PlayerAvatar::awake() {
  if (const auto* store = engine::prefs::ProfileStore::current()) {
    maximum_hit_points = store->get_float(kArmourKey, kDefaultArmour);
    // A stored 100 with the armour equipped gives a maximum of 150.
    if (store->get_int(kArmourEquippedKey, 0) == 1) maximum_hit_points += kBoughtArmourHitPoints;
    lives = store->get_int(kLivesKey, kDefaultLives);
    game_type = store->get_int(kGameTypeKey, kDefaultGameType);
  } else {
    maximum_hit_points = kDefaultArmour;
    lives = kDefaultLives;
    game_type = kDefaultGameType;
  }
  hit_points = maximum_hit_points;
  if (!pain_sound) pain_sound = generated_pain();
  if (!death_sound) death_sound = generated_death();
  if (!heal_sound) heal_sound = generated_heal();
  if (!audio) audio = game_object().get<engine::audio::AudioSource>();
}

void PlayerAvatar::start() { initialise(); }

// Lives, the profile values and scope_reported_ are left alone, so they carry over a restart.
void PlayerAvatar::initialise() {
  hit_points = maximum_hit_points;
  dead = false;
  zoomed = false;
  if (PlayerMover* m = mover.get()) {
    m->stop();
    // Undoes the movement lock set by die.
    m->can_move = true;
  }
  // The view keeps its heading and comes back level.
  if (LookInput* look = look_input.get()) look->reset(look->yaw, 0.0f);
}

void PlayerAvatar::restart() {
  if (engine::GameObject* cam = death_replay_camera.get()) cam->set_active(false);
  initialise();
}

void PlayerAvatar::play(const ClipPtr& clip) {
  if (!clip) return;
  if (auto* source = audio.get(); source && source->is_active_and_enabled()) source->play_one_shot(clip);
}

void PlayerAvatar::apply_damage(float amount) {
  // Written as a negated test so that NaN is rejected too; isfinite then stops infinity.
  if (!(amount > 0.0f) || !std::isfinite(amount)) return;
  if (dead) return;
  if (damage_allowed && !damage_allowed()) return;
  hit_points -= amount;
  // Runs before the death check, so a killing hit also shows the pain overlay.
  if (on_pain) on_pain(pain_color, pain_color.a);
  if (hit_points <= 0.0f)
    die();
  else
    play(pain_sound);
}

void PlayerAvatar::apply_damage_from(float amount, engine::Vec3 from) {
  // apply_damage returns nothing, so a drop in hit points is the sign that the hit was accepted.
  const float before = hit_points;
  apply_damage(amount);
  if (hit_points < before && on_hit_from) on_hit_from(from);
}

void PlayerAvatar::die() {
  // Set before the hooks run, so damage dealt from inside on_died is ignored.
  dead = true;
  hit_points = 0.0f;
  zoomed = false;
  if (PlayerMover* m = mover.get()) {
    m->stop();
    m->can_move = false;
  }
  play(death_sound);
  if (on_died) on_died();
}

void PlayerAvatar::heal(float amount, bool food_or_drink) {
  if (dead || !(amount > 0.0f) || !std::isfinite(amount)) return;
  // Healing 50 at 130 of 150 stops at 150.
  hit_points = std::min(maximum_hit_points, hit_points + amount);
  if (!food_or_drink) play(heal_sound);
}

void PlayerAvatar::fire_weapon() {
  if (dead) return;
  WeaponRack* rack = weapon_rack.get();
  GunUnit* gun = rack ? rack->current() : nullptr;
  if (!gun || gun->is_grenade()) return;
  gun->fire();
}

void PlayerAvatar::report_head_shot() {
  if (on_head_shot) on_head_shot();
}

void PlayerAvatar::report_scope_raised() {
  if (scope_reported_) return;
  // Set before the hook, so a nested call from it returns at once.
  scope_reported_ = true;
  if (on_first_scope) on_first_scope();
}

bool PlayerAvatar::use() {
  engine::GameObject* cam = camera_object.get();
  if (!cam || dead) return false;
  engine::physics::RaycastHit hit;
  auto& physics = world().service<engine::physics::PhysicsWorld>();
  if (!physics.raycast(cam->transform().position(), cam->transform().forward(), &hit, use_range, kUseMask))
    return false;
  // The ray may strike a child hit box, so the brain is looked for up the parent chain.
  SoldierBrain* brain = hit.object ? hit.object->get_in_parent<SoldierBrain>() : nullptr;
  if (!brain) return false;
  brain->command();
  return true;
}

void PlayerAvatar::update() {
  if (const InputMap* in = input_map.get(); in && in->use_pressed && !dead) use();
}

void PlayerAvatar::reflect(engine::Reflect<PlayerAvatar>& r) {
  r.name("PlayerAvatar");
  r.method("apply_damage", &PlayerAvatar::apply_damage);
  // Bound to the one-argument wrapper, so a heal by message always plays the heal sound.
  r.method("heal", &PlayerAvatar::heal_by_message);
  r.method("restart", &PlayerAvatar::restart);
  r.method("fire_weapon", &PlayerAvatar::fire_weapon);
  r.method("report_head_shot", &PlayerAvatar::report_head_shot);
  r.method("use", &PlayerAvatar::use);
  r.field("weapon_holder", &PlayerAvatar::weapon_holder);
  r.field("camera_object", &PlayerAvatar::camera_object);
  r.field("death_replay_camera", &PlayerAvatar::death_replay_camera);
  r.field("death_cam_start", &PlayerAvatar::death_cam_start);
  r.field("crosshair", &PlayerAvatar::crosshair);
  r.field("hit_points", &PlayerAvatar::hit_points);
  r.field("maximum_hit_points", &PlayerAvatar::maximum_hit_points);
  r.field("lives", &PlayerAvatar::lives);
  r.field("game_type", &PlayerAvatar::game_type);
  r.field("zoomed", &PlayerAvatar::zoomed);
  r.field("dead", &PlayerAvatar::dead);
  r.field("detach_from_root", &PlayerAvatar::detach_from_root);
  r.field("pain_color", &PlayerAvatar::pain_color);
  r.field("use_range", &PlayerAvatar::use_range);
  r.field("pain_sound", &PlayerAvatar::pain_sound);
  r.field("death_sound", &PlayerAvatar::death_sound);
  r.field("heal_sound", &PlayerAvatar::heal_sound);
}

}  // namespace fps
