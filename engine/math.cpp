/*
 * Supplies the scalar, vector, colour and quaternion helpers the engine builds on, most of them
 * stateless functions of their arguments. The vector and rotation functions rest on the scalar
 * ones, and degenerate input such as a zero-length vector is usually answered with a fixed
 * fallback instead of a division by zero. Only the smooth_damp functions carry state, through a
 * velocity the caller keeps between calls.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverse_lerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

// Flooring makes negative input wrap upward: repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding just outside the range.
float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a double-length cycle back on itself: with length 3, t = 4 gives 3 - |4 - 3| = 2.
float ping_pong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Gives the shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350
// is -20.
float delta_angle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }

float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + sign(target - current) * max_delta;
}

// The result is not wrapped: from 350 towards 10 by 5 gives 355, and further steps may pass 360.
// Once within reach, target itself is returned.
float move_towards_angle(float current, float target, float max_delta) {
  float d = delta_angle(current, target);
  if (-max_delta < d && d < max_delta) return target;
  return move_towards(current, current + d, max_delta);
}

// Eases in and out with 3t² - 2t³, so t = 0.25 gives a weight of 0.15625.
float smooth_step(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// The tolerance grows with the larger operand, so 1000000 and 1000000.5 match; the kEpsilon term
// takes over near zero.
bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// Zero counts as positive, so the result is never 0.
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Moves like a critically damped spring. Pass the same velocity variable on each call for a given
// value, as it carries the motion from one step to the next. A dt of zero or less leaves both
// value and velocity untouched.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt, float max_speed) {
  if (dt <= 0.0f) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  // A polynomial approximation of e^-x that stays between 0 and 1 for positive x, so large steps
  // remain stable.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = max_speed * smooth_time;
  // Limiting the distance limits the speed; target is then moved to match, which is why
  // original_to was saved.
  change = clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the original target.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    // output now equals original_to, so this sets velocity to 0.
    velocity = (output - original_to) / dt;
  }
  return output;
}

float magnitude(const Vec3& v) { return std::sqrt(sqr_magnitude(v)); }
float sqr_magnitude(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Vectors of length 1e-5 or less become zero; the rotation builders below test for that result.
Vec3 normalized(const Vec3& v) {
  float m = magnitude(v);
  return m > 1e-5f ? v / m : Vec3(0.0f);
}

float distance(const Vec3& a, const Vec3& b) { return magnitude(a - b); }
float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

float angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(sqr_magnitude(from) * sqr_magnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float d = clamp(dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float signed_angle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = angle(from, to);
  float s = dot(axis, cross(from, to));
  return s < 0.0f ? -a : a;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp_unclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * clamp01(t); }

Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Turns the direction at a constant rate and blends the length linearly. rel is the part of nb
// perpendicular to na; when it vanishes, for parallel or opposite vectors, there is no defined
// plane to turn in and lerp is used.
Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
  t = clamp01(t);
  float la = magnitude(a), lb = magnitude(b);
  if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float d = clamp(dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(d) * t;
  Vec3 rel = nb - na * d;
  float rl = magnitude(rel);
  if (rl < 1e-6f) return lerp(a, b, t);
  Vec3 dir = na * std::cos(theta) + (rel / rl) * std::sin(theta);
  return dir * (la + (lb - la) * t);
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance) {
  Vec3 d = target - current;
  float m = magnitude(d);
  if (m <= max_distance || m == 0.0f) return target;
  return current + d / m * max_distance;
}

// Dividing by the squared length means on_normal need not be unit length: (3, 4, 0) onto (2, 0, 0)
// gives (3, 0, 0).
Vec3 project(const Vec3& v, const Vec3& on_normal) {
  float s = sqr_magnitude(on_normal);
  if (s < kEpsilon) return Vec3(0.0f);
  return on_normal * dot(v, on_normal) / s;
}

Vec3 project_on_plane(const Vec3& v, const Vec3& plane_normal) { return v - project(v, plane_normal); }

Vec3 clamp_magnitude(const Vec3& v, float max_length) {
  float s = sqr_magnitude(v);
  if (s > max_length * max_length) return v / std::sqrt(s) * max_length;
  return v;
}

// Each axis is damped separately, so max_speed limits each component and not the length of the
// motion.
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = smooth_damp(current[i], target[i], velocity[i], smooth_time, dt, max_speed);
  return out;
}

Vec3 rotate_towards(const Vec3& current, const Vec3& target, float max_radians, float max_magnitude_delta) {
  float lc = magnitude(current), lt = magnitude(target);
  if (lc < 1e-6f || lt < 1e-6f) return move_towards(current, target, max_magnitude_delta);
  float full = angle(current, target) * kDeg2Rad;
  float step = full > 0.0f ? std::min(1.0f, max_radians / full) : 1.0f;
  Vec3 dir = normalized(slerp(current / lc, target / lt, step));
  return dir * move_towards(lc, lt, max_magnitude_delta);
}

Quat euler(float x, float y, float z) {
  Quat qx = glm::angleAxis(x * kDeg2Rad, kRight);
  Quat qy = glm::angleAxis(y * kDeg2Rad, kUp);
  Quat qz = glm::angleAxis(z * kDeg2Rad, kForward);
  // Applied to a vector, the rightmost factor acts first: z, then x, then y. euler_angles depends
  // on this order.
  return qy * qx * qz;
}
Quat euler(const Vec3& d) { return euler(d.x, d.y, d.z); }

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which this brings back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 euler_angles(const Quat& qin) {
  Quat q = glm::normalize(qin);
  // Rotation matrix of q = Ry * Rx * Rz; m[col][row] in GLM.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];  // row 1, col 2
  sx = clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of pitch the cosine factor in the terms below fades out, leaving atan2 with
  // only noise, so yaw and roll cannot be separated.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat angle_axis(float degrees, const Vec3& axis) {
  Vec3 n = normalized(axis);
  if (sqr_magnitude(n) == 0.0f) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

// The columns are right, up and forward. up is only a hint: the final up is recomputed from the
// other two, so all three stay perpendicular.
Quat look_rotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = normalized(forward);
  if (sqr_magnitude(f) == 0.0f) return kIdentity;
  Vec3 r = cross(up, f);
  if (sqr_magnitude(r) < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right vector.
    r = cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
    // Crossing with f again leaves the helper axis minus its part along f.
    r = cross(f, r);
  }
  r = normalized(r);
  Vec3 u = cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

// Uses 1 + cos and the cross product as an unnormalised half-angle quaternion, avoiding
// trigonometry.
Quat from_to_rotation(const Vec3& from, const Vec3& to) {
  Vec3 a = normalized(from), b = normalized(to);
  if (sqr_magnitude(a) == 0.0f || sqr_magnitude(b) == 0.0f) return kIdentity;
  float d = dot(a, b);
  // For opposite vectors that quaternion shrinks to zero, so a half turn about a perpendicular
  // axis is used instead.
  if (d < -0.999999f) {
    Vec3 axis = cross(kRight, a);
    if (sqr_magnitude(axis) < 1e-6f) axis = cross(kUp, a);
    return glm::angleAxis(kPi, normalized(axis));
  }
  Vec3 axis = cross(a, b);
  return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Quat lerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter way round.
  Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

float angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Angles below about 0.16 degrees snap to 0, which rotate_towards tests before dividing by the
  // angle.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerp(from, to, std::min(1.0f, max_degrees / a));
}

Quat inverse(const Quat& q) { return glm::inverse(q); }
Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }

}  // namespace engine::math
