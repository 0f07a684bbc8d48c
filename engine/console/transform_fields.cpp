#include "engine/console/transform_fields.h"

#include <cmath>

#include "engine/transform.h"

namespace engine::console {
namespace {

// Angles come back from the rotation with float noise (9.999998, -0); a ten-thousandth of
// a degree is below anything a script sets or a player sees.
Vec3 tidy_degrees(Vec3 e) {
  for (int i = 0; i < 3; ++i) {
    float a = std::round(e[i] * 1e4f) / 1e4f;
    if (a >= 360.0f || a == 0.0f) a = 0.0f;
    e[i] = a;
  }
  return e;
}

const TransformField kFields[] = {
    {"position", [](const Transform& t) { return t.position(); },
     [](Transform& t, const Vec3& v) { t.set_position(v); }},
    {"local_position", [](const Transform& t) { return t.local_position(); },
     [](Transform& t, const Vec3& v) { t.set_local_position(v); }},
    {"euler_angles", [](const Transform& t) { return tidy_degrees(t.euler_angles()); },
     [](Transform& t, const Vec3& v) { t.set_euler_angles(v); }},
    {"local_euler_angles", [](const Transform& t) { return tidy_degrees(t.local_euler_angles()); },
     [](Transform& t, const Vec3& v) { t.set_local_euler_angles(v); }},
    {"local_scale", [](const Transform& t) { return t.local_scale(); },
     [](Transform& t, const Vec3& v) { t.set_local_scale(v); }},
    // The world scale is the product of the chain's scales, skewed under rotation: it can be
    // read, not set.
    {"lossy_scale", [](const Transform& t) { return t.lossy_scale(); }, nullptr},
};

}  // namespace

const TransformField* find_transform_field(std::string_view name) {
  for (const TransformField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string transform_field_names() {
  std::string names;
  for (const TransformField& f : kFields) {
    if (!names.empty()) names += ", ";
    names += f.name;
  }
  return names;
}

}  // namespace engine::console
