/*
 * Turns the mover's pace, landings and gun kicks into an eye offset and a camera angle change for
 * the frame. Pace advances the walk phase and eases its strength, a landing sets a dip, and
 * fire_kick adds to a tilt; dip and kick then fade by a fraction per second. tilt_ carries the
 * last frame's tilt over, because the angles are handed on as differences.
 */
#include "fps/player/rig_animations.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "fps/player/player_mover.h"

namespace fps {
namespace {

// Divided out because the controller multiplies it in: a 0.3 degree change over 0.02 s is given as
// 0.3 / (75 × 0.02) = 0.2. It must equal the controller's own factor.
constexpr float kCameraWeight = 75.0f;   // the controller's per-second weight of the angles
constexpr float kAmountFollow = 6.0f;    // fraction per second
constexpr float kLandReturn = 6.0f;
constexpr float kMaxPace = 2.0f;

}  // namespace

void RigAnimations::fire_kick(float degrees) {
  // Kicks add up over quick shots. A NaN or infinity would never fade out of kick_, so it is
  // dropped.
  if (std::isfinite(degrees)) kick_ += degrees;
}

void RigAnimations::update() {
  const float dt = world().time().delta_time;
  if (dt <= 0.0f) {
    // Cleared so the last change is not applied again while time stands still; the position offset
    // may stay, as it is not a difference.
    camera_angle_anim = engine::Vec3(0.0f);
    return;
  }
  const PlayerMover* m = mover.get();

  float pace = 0.0f;
  bool sprinting = false;
  if (m && m->grounded && m->moving && m->walk_speed > 0.0f) {
    pace = std::min(kMaxPace, glm::length(engine::Vec2(m->velocity.x, m->velocity.z)) / m->walk_speed);
    sprinting = m->sprint_active;
  }
  const float wanted = pace > 0.0f ? (sprinting ? sprint_factor : 1.0f) : 0.0f;
  amount_ += (wanted - amount_) * engine::math::clamp01(kAmountFollow * dt);
  phase_ = engine::math::repeat(phase_ + 2.0f * engine::math::kPi * walk_cycle_speed * pace * dt,
                                2.0f * engine::math::kPi);

  if (m) {
    // Kept here because the mover zeroes falling_distance in the same update that sets grounded on
    // landing.
    if (!m->grounded) fall_max_ = std::max(fall_max_, m->falling_distance);
    if (m->grounded && !was_grounded_) {
      // A fall of 2 units dips 0.08, and from 3 units on the limit of 0.12 holds. A deeper dip
      // still fading is not cut short.
      land_ = std::max(land_, std::min(max_land_dip, fall_max_ * land_dip_per_unit));
      fall_max_ = 0.0f;
    }
    was_grounded_ = m->grounded;
  }
  land_ -= land_ * engine::math::clamp01(kLandReturn * dt);
  kick_ -= kick_ * engine::math::clamp01(kick_return * dt);

  // Sideways once per cycle, down at every step (twice per cycle).
  const float s = std::sin(phase_);
  // The vertical part runs from 0 down to -walk_position_amount, so steps only ever lower the eye.
  camera_position_anim = engine::Vec3(s * walk_position_amount * 0.5f * amount_,
                                      (std::cos(2.0f * phase_) - 1.0f) * 0.5f * walk_position_amount * amount_ - land_,
                                      0.0f);

  const engine::Vec3 tilt(0.0f, std::sin(2.0f * phase_) * walk_angle_amount * 0.5f * amount_ + kick_,
                          s * walk_angle_amount * amount_);
  // The controller subtracts the pitch part, and a lower pitch angle looks up.
  camera_angle_anim = (tilt - tilt_) / (kCameraWeight * std::min(dt, 1.0f));
  // Stored only after the difference is taken; earlier, the change would always be zero.
  tilt_ = tilt;
}

void RigAnimations::reflect(engine::Reflect<RigAnimations>& r) {
  r.name("RigAnimations");
  r.method("fire_kick", &RigAnimations::fire_kick);
  r.field("camera_position_anim", &RigAnimations::camera_position_anim);
  r.field("camera_angle_anim", &RigAnimations::camera_angle_anim);
  r.field("walk_cycle_speed", &RigAnimations::walk_cycle_speed);
  r.field("walk_position_amount", &RigAnimations::walk_position_amount);
  r.field("walk_angle_amount", &RigAnimations::walk_angle_amount);
  r.field("sprint_factor", &RigAnimations::sprint_factor);
  r.field("kick_return", &RigAnimations::kick_return);
  r.field("land_dip_per_unit", &RigAnimations::land_dip_per_unit);
  r.field("max_land_dip", &RigAnimations::max_land_dip);
}

}  // namespace fps
