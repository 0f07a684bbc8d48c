/*
 * Answers distance, point, rectangle and overlap queries over axis-aligned 2D boxes by walking a
 * flat list of colliders. The list holds raw pointers, entered and taken out through add and
 * remove, so a collider must be removed before it is destroyed. Rectangles are fetched from the
 * colliders during the query, so no synchronising call has to come first. The list queries clear
 * the caller's vector, fill it in registration order and return its size.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/box_collider_2d.h"

namespace engine::physics {
namespace {

bool in_mask(const BoxCollider2D& c, uint32_t mask) { return (mask & layer_bit(c.game_object().layer())) != 0; }

// Comparisons are inclusive, so boxes sharing just an edge or corner touch: x 0..2 and x 2..5 pass
// because 2 <= 2.
bool rects_touch(const Rect& a, const Rect& b) {
  return a.x <= b.x_max() && b.x <= a.x_max() && a.y <= b.y_max() && b.y <= a.y_max();
}

}  // namespace

Physics2D::Physics2D(World&) {}

void Physics2D::add(BoxCollider2D& c) { colliders_.push_back(&c); }
void Physics2D::remove(BoxCollider2D& c) { std::erase(colliders_, &c); }

ColliderDistance2D Physics2D::distance(const BoxCollider2D& a, const BoxCollider2D& b) const {
  ColliderDistance2D out;
  if (!a.is_active_and_enabled() || !b.is_active_and_enabled()) return out;
  out.valid = true;
  Rect ra = a.world_rect();
  Rect rb = b.world_rect();
  // Signed gaps along each axis: positive apart, negative overlapping.
  float gap_x = std::max(rb.x - ra.x_max(), ra.x - rb.x_max());
  // Only one of the two differences describes the facing sides, and it is the larger: with a at
  // 0..2 and b at 1.5..4, max(1.5 - 2, 0 - 4) gives -0.5, half a unit of overlap.
  float gap_y = std::max(rb.y - ra.y_max(), ra.y - rb.y_max());
  Vec2 ca = ra.center(), cb = rb.center();
  float sx = cb.x >= ca.x ? 1.0f : -1.0f;
  float sy = cb.y >= ca.y ? 1.0f : -1.0f;
  // Strictly negative on both axes: boxes that merely share an edge go on to the code below and
  // come out with distance 0, a zero normal and overlapped false.
  if (gap_x < 0.0f && gap_y < 0.0f) {
    out.overlapped = true;
    // The smallest push that separates them.
    if (gap_x > gap_y) {
      // Both gaps are negative here, so the larger one is the shallower overlap: -0.5 wins over
      // -2.
      out.distance = gap_x;
      out.normal = {sx, 0.0f};
      float y = std::max(ra.y, rb.y) + 0.5f * (std::min(ra.y_max(), rb.y_max()) - std::max(ra.y, rb.y));
      out.point_a = {sx > 0 ? ra.x_max() : ra.x, y};
      out.point_b = {sx > 0 ? rb.x : rb.x_max(), y};
    } else {
      out.distance = gap_y;
      out.normal = {0.0f, sy};
      float x = std::max(ra.x, rb.x) + 0.5f * (std::min(ra.x_max(), rb.x_max()) - std::max(ra.x, rb.x));
      out.point_a = {x, sy > 0 ? ra.y_max() : ra.y};
      out.point_b = {x, sy > 0 ? rb.y : rb.y_max()};
    }
    return out;
  }
  // Apart: on an axis where they overlap both points sit mid-overlap, else on the facing edges.
  float dx = std::max(gap_x, 0.0f), dy = std::max(gap_y, 0.0f);
  out.distance = std::sqrt(dx * dx + dy * dy);
  auto axis = [](float a0, float a1, float b0, float b1, float& pa, float& pb) {
    if (a1 < b0) {
      pa = a1;
      pb = b0;
    } else if (b1 < a0) {
      pa = a0;
      pb = b1;
    } else {
      pa = pb = 0.5f * (std::max(a0, b0) + std::min(a1, b1));
    }
  };
  Vec2 pa, pb;
  axis(ra.x, ra.x_max(), rb.x, rb.x_max(), pa.x, pb.x);
  axis(ra.y, ra.y_max(), rb.y, rb.y_max(), pa.y, pb.y);
  out.point_a = pa;
  out.point_b = pb;
  Vec2 d = pb - pa;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Boxes that meet at an edge or corner have identical points, and dividing by a zero len would
  // give NaN.
  out.normal = len > 0.0f ? d / len : Vec2(0.0f);
  return out;
}

int Physics2D::overlap_point(const Vec2& point, std::vector<BoxCollider2D*>& out, uint32_t layer_mask) const {
  out.clear();
  for (BoxCollider2D* c : colliders_) {
    if (!in_mask(*c, layer_mask)) continue;
    Rect r = c->world_rect();
    if (point.x >= r.x && point.x <= r.x_max() && point.y >= r.y && point.y <= r.y_max()) out.push_back(c);
  }
  return static_cast<int>(out.size());
}

int Physics2D::overlap_box(const Rect& box, std::vector<BoxCollider2D*>& out, uint32_t layer_mask) const {
  out.clear();
  for (BoxCollider2D* c : colliders_)
    if (in_mask(*c, layer_mask) && rects_touch(c->world_rect(), box)) out.push_back(c);
  return static_cast<int>(out.size());
}

int Physics2D::overlapping(const BoxCollider2D& collider, std::vector<BoxCollider2D*>& out, uint32_t layer_mask) const {
  out.clear();
  if (!collider.is_active_and_enabled()) return 0;
  Rect r = collider.world_rect();
  // An enabled collider is in the list too and would otherwise be found touching itself.
  for (BoxCollider2D* c : colliders_)
    if (c != &collider && in_mask(*c, layer_mask) && rects_touch(c->world_rect(), r)) out.push_back(c);
  return static_cast<int>(out.size());
}

bool Physics2D::is_touching(const BoxCollider2D& a, const BoxCollider2D& b) const {
  return a.is_active_and_enabled() && b.is_active_and_enabled() && rects_touch(a.world_rect(), b.world_rect());
}

}  // namespace engine::physics
