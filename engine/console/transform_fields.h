#pragma once
// Every object's transform, read and written by the console as if it were a behaviour
// named "Transform": `get PATH Transform.position`, `set PATH Transform.local_scale (2, 2, 2)`.
// Rotations are Euler angles in degrees, each read back in [0, 360).
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {
class Transform;
}

namespace engine::console {

inline constexpr std::string_view kTransformClass = "Transform";

struct TransformField {
  std::string_view name;
  Vec3 (*get)(const Transform&);
  void (*set)(Transform&, const Vec3&);  // null when read-only
};

const TransformField* find_transform_field(std::string_view name);
std::string transform_field_names();  // "position, local_position, ..." for messages

}  // namespace engine::console
