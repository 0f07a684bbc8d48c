/*
 * Builds the 2D transforms that place elements in the window, and the rectangle and anchor
 * arithmetic used with them.
 */
#include "engine/ui/ui_types.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Affine2 translation(Vec2 t) {
  Affine2 m(1.0f);
  // glm matrices are indexed by column, so the offset goes into the third one.
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

Affine2 scaling(Vec2 s) {
  Affine2 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}

Affine2 rotation(float degrees_ccw) {
  float r = degrees_ccw * math::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  Affine2 m(1.0f);
  // The columns are the images of the x and y axes: at 90 degrees (1, 0) becomes (0, 1).
  m[0] = glm::vec3(c, s, 0);
  m[1] = glm::vec3(-s, c, 0);
  return m;
}

Rect transformed_bounds(const Affine2& m, const Rect& r) {
  // All four corners are needed because rotation can make any of them the extreme.
  Vec2 p[4] = {apply(m, {r.x, r.y}), apply(m, {r.x_max(), r.y}), apply(m, {r.x_max(), r.y_max()}),
               apply(m, {r.x, r.y_max()})};
  Vec2 lo = p[0], hi = p[0];
  for (const Vec2& q : p) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x_max(), b.x_max()), y1 = std::min(a.y_max(), b.y_max());
  // Rectangles that merely touch count as not meeting.
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Vec2 anchor_fraction(TextAnchor a) {
  // Relies on the enum's order, three per row from the top: MiddleRight is 5, giving column 2 and
  // row 1, hence (1, 0.5).
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
