#pragma once
// The axes a spinner accepts by name: "y" turns by its speed every frame, "x", "z", "-x"
// and "-z" by its speed every second.
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace view {

struct SpinAxis {
  engine::Vec3 axis;
  bool per_frame;
};
std::optional<SpinAxis> spin_axis(std::string_view name);

}  // namespace view
