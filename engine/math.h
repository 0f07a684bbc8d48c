#pragma once
// Vectors, rotations and the interpolation helpers game code relies on, on top of GLM.
// World space is left-handed: x right, y up, z forward. Euler angles are degrees,
// applied roll (z), then pitch (x), then yaw (y).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float x_max() const { return x + width; }
  constexpr float y_max() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kDown{0, -1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kBack{0, 0, -1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kLeft{-1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};  // w, x, y, z

// Scalars.
float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerp_unclamped(float a, float b, float t);
float inverse_lerp(float a, float b, float v);  // 0 when a == b
float lerp_angle(float a, float b, float t);
float move_towards(float current, float target, float max_delta);  // never passes target
float move_towards_angle(float current, float target, float max_delta);
float repeat(float t, float length);      // t - floor(t / length) * length, kept in [0, length]
float ping_pong(float t, float length);
float delta_angle(float current, float target);  // shortest signed difference, in (-180, 180]
float smooth_step(float from, float to, float t);
bool approximately(float a, float b);
float sign(float v);  // 1 for v >= 0, else -1
// Critically damped smoothing toward target; never overshoots and tolerates dt == 0.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = std::numeric_limits<float>::infinity());

// Vectors.
float magnitude(const Vec3& v);
float sqr_magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  // zero for (near) zero vectors
float distance(const Vec3& a, const Vec3& b);
float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
float angle(const Vec3& from, const Vec3& to);  // unsigned, degrees
float signed_angle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 lerp_unclamped(const Vec3& a, const Vec3& b, float t);
Vec3 slerp(const Vec3& a, const Vec3& b, float t);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_distance);
Vec3 project(const Vec3& v, const Vec3& on_normal);
Vec3 project_on_plane(const Vec3& v, const Vec3& plane_normal);
Vec3 clamp_magnitude(const Vec3& v, float max_length);
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = std::numeric_limits<float>::infinity());
Vec3 rotate_towards(const Vec3& current, const Vec3& target, float max_radians, float max_magnitude_delta);
Vec2 lerp(const Vec2& a, const Vec2& b, float t);
Color lerp(const Color& a, const Color& b, float t);

// Rotations.
Quat euler(const Vec3& degrees);
Quat euler(float x, float y, float z);
Vec3 euler_angles(const Quat& q);  // each angle in [0, 360)
Quat angle_axis(float degrees, const Vec3& axis);
Quat look_rotation(const Vec3& forward, const Vec3& up = kUp);  // identity for a zero forward
Quat from_to_rotation(const Vec3& from, const Vec3& to);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat lerp(const Quat& a, const Quat& b, float t);   // normalised, t clamped
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
float angle(const Quat& a, const Quat& b);  // degrees
Quat inverse(const Quat& q);
Vec3 rotate(const Quat& q, const Vec3& v);

}  // namespace math
}  // namespace engine
