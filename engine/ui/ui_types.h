#pragma once
// Small shared types of the interface: 2D affine transforms, text anchors, rect helpers.
#include <glm/mat3x3.hpp>

#include "engine/math.h"

namespace engine::ui {

// Maps an element's local space (origin at its pivot) to window pixels.
using Affine2 = glm::mat3;

inline Vec2 apply(const Affine2& m, Vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}
Affine2 translation(Vec2 t);
Affine2 scaling(Vec2 s);
Affine2 rotation(float degrees_ccw);
// The axis-aligned window-pixel bounds of a local rectangle.
Rect transformed_bounds(const Affine2& m, const Rect& r);
Rect intersect(const Rect& a, const Rect& b);  // width 0 when they do not meet

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Horizontal 0, 0.5, 1 and vertical 1 (upper), 0.5, 0 (lower) of an anchor.
Vec2 anchor_fraction(TextAnchor a);

}  // namespace engine::ui
