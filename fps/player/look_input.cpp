/*
 * Turns each frame's look motion into a yaw and pitch that ease toward a target aim, with recoil
 * that decays on top. An update first takes in changes made elsewhere (angles written into the
 * fields, a turned root), then applies input and smoothing, and last records the angles it leaves
 * so the next update can recognise an outside write.
 */
#include "fps/player/look_input.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/player/input_map.h"

namespace fps {
namespace {

using engine::math::delta_angle;

// Yaw keeps turning one way for as long as the player spins; wrapping it keeps the float
// precise without changing the view.
constexpr float kYawWrap = 3600.0f;

}  // namespace

void LookInput::awake() {
  if (const auto* store = engine::prefs::ProfileStore::current())
    sensitivity = store->get_float(kLookSensitivityKey, 1.0f);

  const engine::Vec3 e = engine::math::euler_angles(transform().rotation());
  original_rotation = engine::math::kIdentity;
  yaw = e.y;
  // The signed difference from 0 turns an Euler x of 350 into -10, and the negation makes that a
  // pitch of 10, looking up.
  pitch = engine::math::clamp(-delta_angle(0.0f, e.x), min_pitch, max_pitch);
  smoothed_ = {yaw, pitch};
  smooth_velocity_ = engine::Vec2(0.0f);
  written_yaw_ = yaw;
  written_pitch_ = pitch;
  last_root_yaw_ = root_yaw();
}

float LookInput::root_yaw() const {
  return engine::math::euler_angles(game_object().root().transform().rotation()).y;
}

void LookInput::kick(float up, float right) {
  recoil_pitch += up;
  recoil_yaw += right;
}

void LookInput::reset(float yaw_degrees, float pitch_degrees) {
  yaw = yaw_degrees;
  pitch = pitch_degrees;
  smoothed_ = {yaw, pitch};
  smooth_velocity_ = engine::Vec2(0.0f);
  recoil_pitch = recoil_yaw = 0;
  horizontal_delta = vertical_delta = 0;
  original_rotation = yaw_rotation = pitch_rotation = engine::math::kIdentity;
  // Recorded so the next update does not take this reset for an outside write; the root yaw is
  // read afresh so an earlier root turn is not added to the given yaw.
  written_yaw_ = yaw;
  written_pitch_ = pitch;
  last_root_yaw_ = root_yaw();
  if (!third_person) apply_rotation();
}

void LookInput::update() {
  const float dt = world().time().delta_time;

  // The camera controller hands the view over by writing the angles.
  if (yaw != written_yaw_) {
    smoothed_.x = yaw;
    smooth_velocity_.x = 0;
  }
  if (pitch != written_pitch_) {
    smoothed_.y = pitch;
    smooth_velocity_.y = 0;
  }
  const float ry = root_yaw();
  if (const float turned = delta_angle(last_root_yaw_, ry); turned != 0.0f) {
    // View and target turn together, so a root turn is not smoothed; from 350 to 10 counts as +20.
    yaw += turned;
    smoothed_.x += turned;
  }
  last_root_yaw_ = ry;

  const float before_yaw = yaw;
  const float before_pitch = pitch;
  if (dt > 0.0f) {
    if (const InputMap* in = input_map.get()) {
      smoothed_.x += in->look_delta.x * sensitivity;
      smoothed_.y = engine::math::clamp(smoothed_.y + in->look_delta.y * sensitivity, min_pitch, max_pitch);
    }
    if (smoothing > 0.0f) {
      yaw = engine::math::smooth_damp(yaw, smoothed_.x, smooth_velocity_.x, smoothing, dt);
      pitch = engine::math::smooth_damp(pitch, smoothed_.y, smooth_velocity_.y, smoothing, dt);
    } else {
      yaw = smoothed_.x;
      pitch = smoothed_.y;
    }
    // At 8 per second a 0.02 s frame removes 16% of what is left; the clamp keeps frames over
    // 0.125 s from overshooting zero.
    const float settle = engine::math::clamp01(recoil_recovery * dt);
    recoil_pitch -= recoil_pitch * settle;
    recoil_yaw -= recoil_yaw * settle;
  }
  horizontal_delta = yaw - before_yaw;
  vertical_delta = pitch - before_pitch;

  // View and target lose the same whole turns, so the easing is undisturbed: 3605 becomes 5.
  if (std::fabs(smoothed_.x) > kYawWrap) {
    const float wrap = 360.0f * std::floor(smoothed_.x / 360.0f);
    smoothed_.x -= wrap;
    yaw -= wrap;
  }
  written_yaw_ = yaw;
  written_pitch_ = pitch;
  if (!third_person) apply_rotation();
}

void LookInput::apply_rotation() {
  // Recoil joins only here, so it never alters the aim held in yaw and pitch.
  yaw_rotation = engine::math::angle_axis(yaw + recoil_yaw, engine::math::kUp);
  pitch_rotation = engine::math::angle_axis(-(pitch + recoil_pitch), engine::math::kRight);
  transform().set_rotation(original_rotation * yaw_rotation * pitch_rotation);
}

void LookInput::reflect(engine::Reflect<LookInput>& r) {
  r.name("LookInput");
  r.field("yaw", &LookInput::yaw);
  r.field("pitch", &LookInput::pitch);
  r.field("min_pitch", &LookInput::min_pitch);
  r.field("max_pitch", &LookInput::max_pitch);
  r.field("recoil_pitch", &LookInput::recoil_pitch);
  r.field("recoil_yaw", &LookInput::recoil_yaw);
  r.field("recoil_recovery", &LookInput::recoil_recovery);
  r.field("horizontal_delta", &LookInput::horizontal_delta);
  r.field("vertical_delta", &LookInput::vertical_delta);
  r.field("smoothing", &LookInput::smoothing);
  r.field("sensitivity", &LookInput::sensitivity);
  r.field("third_person", &LookInput::third_person);
  r.field("idle_rotate", &LookInput::idle_rotate);
  r.field("moved_time", &LookInput::moved_time);
}

}  // namespace fps
