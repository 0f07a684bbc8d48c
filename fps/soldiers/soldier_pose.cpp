#include "fps/soldiers/soldier_pose.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace fps {

namespace {

using engine::Quat;
using engine::Vec3;
namespace m = engine::math;

constexpr float kTwoPi = 2.0f * m::kPi;
// Lengths of the model's arm bones (shoulder to elbow, elbow to the palm).
constexpr float kUpperArm = 0.29f;
constexpr float kForearm = 0.27f;
// Where the hands hold the rifle, in the rifle's space.
const Vec3 kRightGrip{0, -0.09f, -0.04f};
const Vec3 kLeftGrip{0, -0.03f, 0.28f};
// How quickly the joints follow a change of state (per second), and go limp when hit.
constexpr float kFollowRate = 12.0f;
constexpr float kLimpRate = 7.0f;
// How far the lying body's middle rests above the ground: on the pack, or on the vest.
constexpr float kLiftOnBack = 0.25f;
constexpr float kLiftFaceDown = 0.19f;

// Cycles per second of the step (idle: of the breath).
float cycle_rate(int state) {
  switch (state) {
    case kAnimWalk: return 0.9f;
    case kAnimRun: return 1.45f;
    default: return 0.25f;
  }
}

// Shoulder and elbow rotations that put the hand at `target`, the elbow bending toward `pole`.
void reach(const Vec3& shoulder, const Vec3& target, const Vec3& pole, Quat& upper, Quat& lower) {
  Vec3 to = target - shoulder;
  float d = m::magnitude(to);
  Vec3 dir = d > 1e-5f ? to / d : m::kDown;
  d = m::clamp(d, std::fabs(kUpperArm - kForearm) + 1e-3f, kUpperArm + kForearm - 1e-3f);
  float cos_a = (kUpperArm * kUpperArm + d * d - kForearm * kForearm) / (2 * kUpperArm * d);
  float a = std::acos(m::clamp(cos_a, -1.0f, 1.0f));
  Vec3 bend = pole - dir * m::dot(pole, dir);
  if (m::sqr_magnitude(bend) < 1e-8f) bend = m::cross(dir, m::kRight);
  bend = m::normalized(bend);
  Vec3 upper_dir = dir * std::cos(a) + bend * std::sin(a);
  Vec3 elbow = shoulder + upper_dir * kUpperArm;
  Vec3 lower_dir = m::normalized(target - elbow);
  upper = m::from_to_rotation(m::kDown, upper_dir);
  lower = m::from_to_rotation(m::kDown, m::rotate(m::inverse(upper), lower_dir));
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

void set_euler(const engine::ObjectRef& joint, const Vec3& angles) {
  if (engine::GameObject* o = joint.get()) o->transform().set_local_rotation(m::euler(angles));
}

}  // namespace

int SoldierPose::shown_state() const {
  if (auto* a = animator.get())
    if (a->is_active_and_enabled()) return a->get_integer(kAnimStateParameter);
  return anim_state;
}

void SoldierPose::fall(float direction_yaw_degrees) {
  if (falling_) return;
  falling_ = true;
  fall_time_ = 0;
  fall_yaw_ = direction_yaw_degrees;
  fall_start_position_ = transform().position();
  fall_start_rotation_ = transform().rotation();
  // A body lands on its front or its back, never on an arm: it turns toward whichever
  // needs the smaller twist.
  Vec3 facing = transform().forward();
  float facing_yaw = std::atan2(facing.x, facing.z) * m::kRad2Deg;
  float twist = m::delta_angle(facing_yaw, direction_yaw_degrees);
  face_down_ = std::fabs(twist) <= 90.0f;
  fall_twist_ = face_down_ ? twist : m::delta_angle(facing_yaw, direction_yaw_degrees + 180.0f);
}

void SoldierPose::capture_rest() {
  rest_captured_ = true;
  if (auto* o = hips.get()) hips_rest_ = o->transform().local_position();
  if (auto* o = left_arm.get()) {
    left_shoulder_ = o->transform().local_position();
    left_elbow_ = o->find_child("Elbow");
  }
  if (auto* o = right_arm.get()) {
    right_shoulder_ = o->transform().local_position();
    right_elbow_ = o->find_child("Elbow");
  }
  if (auto* o = left_leg.get()) left_knee_ = o->find_child("Knee");
  if (auto* o = right_leg.get()) right_knee_ = o->find_child("Knee");
  current_ = target_posture(shown_state());
}

SoldierPose::Posture SoldierPose::target_posture(int state) const {
  Posture p;
  float s = std::sin(phase_);
  float c = std::cos(phase_);
  // Low ready: the rifle across the body, muzzle down and to the left.
  p.rifle_position = {0.04f, 0.22f, 0.2f};
  p.rifle_angles = {15, -30, 0};
  switch (state) {
    case kAnimWalk:
      p.left_leg = {-25 * s, 0, 0};
      p.right_leg = {25 * s, 0, 0};
      p.left_knee = 30 * std::fmax(0.0f, c);
      p.right_knee = 30 * std::fmax(0.0f, -c);
      p.hips_drop = 0.03f * std::fabs(s);
      p.torso = {3, 4 * s, 0};
      p.head = {-3, -4 * s, 0};
      break;
    case kAnimRun:
      p.left_leg = {-42 * s, 0, 0};
      p.right_leg = {42 * s, 0, 0};
      p.left_knee = 65 * std::fmax(0.0f, c);
      p.right_knee = 65 * std::fmax(0.0f, -c);
      p.hips_drop = 0.06f * std::fabs(s);
      p.torso = {14, 6 * s, 0};
      p.head = {-12, -6 * s, 0};
      p.rifle_position = {0.04f, 0.26f, 0.22f};
      p.rifle_angles = {5, -35, 0};
      break;
    case kAnimShoot:
      // Stock in the right shoulder, aimed along the body's facing, feet apart.
      p.rifle_position = {0.12f, 0.5f, 0.16f};
      p.rifle_angles = {0, 0, 0};
      p.left_leg = {-8, 0, -3};
      p.right_leg = {8, 0, 3};
      p.left_knee = 10;
      p.right_knee = 4;
      p.hips_drop = 0.008f;
      p.torso = {4 + 0.6f * s, 0, 0};
      p.head = {4, 0, 0};
      break;
    default:
      // Breathing.
      p.torso = {1.5f * s, 0, 0};
      p.head = {-1.0f * s, 0, 0};
      break;
  }
  return p;
}

void SoldierPose::blend_toward(const Posture& t, float f) {
  Posture& p = current_;
  p.hips_drop += (t.hips_drop - p.hips_drop) * f;
  p.torso = lerp3(p.torso, t.torso, f);
  p.head = lerp3(p.head, t.head, f);
  p.left_leg = lerp3(p.left_leg, t.left_leg, f);
  p.right_leg = lerp3(p.right_leg, t.right_leg, f);
  p.left_knee += (t.left_knee - p.left_knee) * f;
  p.right_knee += (t.right_knee - p.right_knee) * f;
  p.rifle_position = lerp3(p.rifle_position, t.rifle_position, f);
  p.rifle_angles = lerp3(p.rifle_angles, t.rifle_angles, f);
  p.hold += (t.hold - p.hold) * f;
  p.left_arm = lerp3(p.left_arm, t.left_arm, f);
  p.right_arm = lerp3(p.right_arm, t.right_arm, f);
}

float SoldierPose::recoil_amount() const {
  auto* a = animator.get();
  if (!a || !a->is_active_and_enabled()) return 0;
  engine::anim::AnimatorStateInfo info = a->current_state();
  if (!info.is_name(kFireStateName)) return 0;
  float k = 1.0f - m::clamp01(info.normalized_time);
  return k * k * k;
}

void SoldierPose::apply(const Posture& p, float recoil) {
  if (auto* o = hips.get()) o->transform().set_local_position(hips_rest_ - Vec3(0, p.hips_drop, 0));
  set_euler(torso, p.torso + Vec3(-2 * recoil, 0, 0));
  set_euler(head, p.head);
  set_euler(left_leg, p.left_leg);
  set_euler(right_leg, p.right_leg);
  set_euler(left_knee_, {p.left_knee, 0, 0});
  set_euler(right_knee_, {p.right_knee, 0, 0});

  Vec3 rifle_pos = p.rifle_position + Vec3(0, 0.01f * recoil, -0.05f * recoil);
  Quat rifle_rot = m::euler(p.rifle_angles + Vec3(-6 * recoil, 0, 0));
  if (auto* o = rifle.get()) {
    o->transform().set_local_position(rifle_pos);
    o->transform().set_local_rotation(rifle_rot);
  }

  // The hands hold the rifle; elbows bend outward and down.
  struct Arm {
    const engine::ObjectRef& joint;
    const engine::ObjectRef& elbow;
    const Vec3& shoulder;
    const Vec3& grip;
    const Vec3& limp;
    float side;
  };
  const Arm arms[] = {{left_arm, left_elbow_, left_shoulder_, kLeftGrip, p.left_arm, -1.0f},
                      {right_arm, right_elbow_, right_shoulder_, kRightGrip, p.right_arm, 1.0f}};
  for (const Arm& arm : arms) {
    engine::GameObject* joint = arm.joint.get();
    if (!joint) continue;
    Quat upper = m::kIdentity, lower = m::kIdentity;
    reach(arm.shoulder, rifle_pos + m::rotate(rifle_rot, arm.grip), Vec3(arm.side * 0.8f, -1.0f, -0.6f), upper, lower);
    if (p.hold < 1.0f) {
      upper = m::slerp(m::euler(arm.limp), upper, p.hold);
      lower = m::slerp(m::kIdentity, lower, p.hold);
    }
    joint->transform().set_local_rotation(upper);
    if (engine::GameObject* e = arm.elbow.get()) e->transform().set_local_rotation(lower);
  }
}

void SoldierPose::update_fall(float dt) {
  if (fall_time_ > fall_duration + 0.5f) return;  // lying still: nothing moves any more
  fall_time_ += dt;
  float t = fall_duration > 0 ? m::clamp01(fall_time_ / fall_duration) : 1.0f;
  // Accelerates like a toppling body, then a small rebound as it meets the ground.
  float e = t < 0.8f ? (t / 0.8f) * (t / 0.8f) : 1.0f - 0.08f * std::sin(m::kPi * (t - 0.8f) / 0.2f);

  float yaw = fall_yaw_ * m::kDeg2Rad;
  Vec3 dir{std::sin(yaw), 0, std::cos(yaw)};
  Quat tip = m::slerp(m::kIdentity, m::from_to_rotation(m::kUp, dir), e);
  Quat twist = m::angle_axis(fall_twist_ * m::clamp01(e), m::kUp);
  float lift = (face_down_ ? kLiftFaceDown : kLiftOnBack) * transform().lossy_scale().y * m::clamp01(e);
  transform().set_position_and_rotation(fall_start_position_ + m::kUp * lift, tip * twist * fall_start_rotation_);

  // Limbs go slack toward the open side (up, once lying), the rifle drops beside the body.
  float open = face_down_ ? 1.0f : -1.0f;  // pitch sign that swings a limb away from the ground
  Posture limp;
  limp.hold = 0;
  limp.left_arm = {25 * open, 0, -60};
  limp.right_arm = {10 * open, 0, 70};
  limp.left_leg = {6 * open, 0, -8};
  limp.right_leg = {3 * open, 0, 6};
  limp.left_knee = face_down_ ? 25.0f : 0.0f;
  limp.right_knee = face_down_ ? 10.0f : 0.0f;
  limp.torso = {0, 0, 0};
  limp.head = {-15 * open, 25, 0};
  limp.rifle_position = {0.5f, 0.2f, 0};
  limp.rifle_angles = {-90, 0, 0};
  blend_toward(limp, 1.0f - std::exp(-kLimpRate * dt));
  apply(current_, 0);
}

void SoldierPose::late_update() {
  if (!rest_captured_) capture_rest();
  float dt = world().time().delta_time;
  if (falling_) {
    update_fall(dt);
    return;
  }
  int state = shown_state();
  phase_ = m::repeat(phase_ + dt * kTwoPi * cycle_rate(state), kTwoPi);
  blend_toward(target_posture(state), 1.0f - std::exp(-kFollowRate * dt));
  apply(current_, recoil_amount());
}

void SoldierPose::reflect(engine::Reflect<SoldierPose>& r) {
  r.name("SoldierPose");
  r.field("animator", &SoldierPose::animator);
  r.field("anim_state", &SoldierPose::anim_state);
  r.field("fall_duration", &SoldierPose::fall_duration);
  r.method("fall", &SoldierPose::fall);
  r.property<bool>("fallen", [](SoldierPose& p) { return p.fallen(); }, {});
}

}  // namespace fps
