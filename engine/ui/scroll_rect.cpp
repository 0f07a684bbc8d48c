/*
 * Moves a content rectangle by window-pixel offsets coming from a drag, from inertia or from a
 * requested position, and tells listeners when it has moved. A drag records the press point and
 * the content's start, and later drag events place the content from that start rather than adding
 * small steps. The velocity measured during the drag is spent in late_update once the finger has
 * let go.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

// A window-pixel vector expressed in the parent space of an element.
Vec2 to_parent_units(const RectTransform& rt, Vec2 screen_vector) {
  Layout parent;
  GameObject* p = rt.game_object().parent();
  if (!p || !compute_layout(*p, parent)) return screen_vector;
  // The linear part alone is used, because a vector between two points must not pick up the
  // translation. At a scale of 2, a move of 10 pixels becomes 5 units.
  glm::mat2 linear(parent.to_screen);
  return glm::inverse(linear) * screen_vector;
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return game_object().get<RectTransform>();
}

Vec2 ScrollRect::clamp_offset() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return Vec2(0.0f);
  Rect cb = c->screen_rect(), vb = v->screen_rect();
  Vec2 offset(0.0f);
  Vec2 cmin(cb.x, cb.y), cmax(cb.x_max(), cb.y_max()), vmin(vb.x, vb.y), vmax(vb.x_max(), vb.y_max());
  for (int axis = 0; axis < 2; ++axis) {
    float csize = cmax[axis] - cmin[axis], vsize = vmax[axis] - vmin[axis];
    if (csize < vsize) {
      // Content shorter than the view stays where its pivot puts it: it may not move.
      float extra = vsize - csize;
      // The short content is widened to the view's size, so just one position fits. With content
      // of 60, a view of 100 and pivot 1, all 40 go below the minimum and the content's top is
      // held at the view's top.
      cmin[axis] -= extra * c->pivot[axis];
      cmax[axis] += extra * (1 - c->pivot[axis]);
    }
    // Content is now at least as large as the view, so a gap can open at one end only. A view from
    // 0 to 100 with content from -250 to 50 gives an offset of 50.
    if (cmin[axis] > vmin[axis])
      offset[axis] = vmin[axis] - cmin[axis];
    else if (cmax[axis] < vmax[axis])
      offset[axis] = vmax[axis] - cmax[axis];
  }
  return offset;
}

void ScrollRect::shift_content(Vec2 screen_delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) screen_delta.x = 0;
  if (!vertical) screen_delta.y = 0;
  c->anchored_position += to_parent_units(*c, screen_delta);
}

void ScrollRect::move_content(Vec2 offset) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 before = c->anchored_position;
  if (!horizontal) offset.x = 0;
  if (!vertical) offset.y = 0;
  c->anchored_position = content_start_ + to_parent_units(*c, offset);
  if (movement == ScrollMovement::Clamped) shift_content(clamp_offset());
  // Compared after clamping, so a drag whose result is clamped back to the previous position
  // raises no event.
  if (c->anchored_position != before) on_value_changed_.invoke(normalized_position());
}

Vec2 ScrollRect::normalized_position() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return Vec2(0.0f);
  Rect cb = c->screen_rect(), vb = v->screen_rect();
  Vec2 out(0.0f);
  float w = cb.width - vb.width, h = cb.height - vb.height;
  // The hidden length is the scale: content 300 wide starting at -50 in a view of 100 starting at
  // 0 gives 50 / 200 = 0.25. Content no larger than the view reports 0 and avoids the division.
  out.x = w > 0 ? std::clamp((vb.x - cb.x) / w, 0.0f, 1.0f) : 0.0f;
  out.y = h > 0 ? std::clamp((vb.y - cb.y) / h, 0.0f, 1.0f) : 0.0f;
  return out;
}

void ScrollRect::set_normalized_position(Vec2 p) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
  p = glm::clamp(p, Vec2(0.0f), Vec2(1.0f));
  Rect cb = c->screen_rect(), vb = v->screen_rect();
  // The inverse of normalized_position: 0.25 with the same sizes puts the content's left edge at 0
  // - 0.25 * 200 = -50.
  Vec2 target(vb.x - p.x * std::max(0.0f, cb.width - vb.width), vb.y - p.y * std::max(0.0f, cb.height - vb.height));
  Vec2 before = c->anchored_position;
  shift_content(target - Vec2(cb.x, cb.y));
  if (c->anchored_position != before) on_value_changed_.invoke(normalized_position());
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
  if (drag_pointer_ >= 0 || !content) return;
  drag_pointer_ = e.pointer_id;
  // From the press, not from where the drag threshold was crossed: the content stays
  // under the finger.
  press_screen_ = e.press_position;
  last_screen_ = e.position;
  content_start_ = content->anchored_position;
  velocity_ = Vec2(0.0f);
  on_begin_drag_.invoke();
}

void ScrollRect::on_drag(const PointerEvent& e) {
  if (e.pointer_id != drag_pointer_) return;
  float dt = world().time().unscaled_delta_time;
  // Half the old velocity and half the newest sample smooth out uneven events: from rest, 10
  // pixels in 0.02 seconds is 500, stored as 250. A zero frame time is skipped, as it would divide
  // by zero.
  if (dt > 0) velocity_ = glm::mix(velocity_, (e.position - last_screen_) / dt, 0.5f);
  last_screen_ = e.position;
  move_content(e.position - press_screen_);
}

void ScrollRect::on_end_drag(const PointerEvent& e) {
  if (e.pointer_id != drag_pointer_) return;
  drag_pointer_ = -1;
  if (!inertia) velocity_ = Vec2(0.0f);
  on_end_drag_.invoke();
}

void ScrollRect::on_disable() {
  drag_pointer_ = -1;
  velocity_ = Vec2(0.0f);
}

void ScrollRect::late_update() {
  if (drag_pointer_ >= 0 || !inertia || !content) return;
  // Decay alone only approaches zero, so anything under one pixel per second is stopped.
  if (glm::length(velocity_) < 1.0f) {
    velocity_ = Vec2(0.0f);
    return;
  }
  float dt = world().time().unscaled_delta_time;
  Vec2 before = content->anchored_position;
  shift_content(velocity_ * dt);
  // Raising the rate to the elapsed time makes the slowdown independent of frame rate: at 0.25,
  // two half-second steps keep 0.5 each, the same as one full second.
  velocity_ *= std::pow(std::clamp(deceleration_rate, 0.0f, 1.0f), dt);
  if (movement == ScrollMovement::Clamped) {
    // A correction on an axis means the content ran past its end there, so that axis stops while
    // the other glides on.
    Vec2 fix = clamp_offset();
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
    shift_content(fix);
  }
  if (content->anchored_position != before) on_value_changed_.invoke(normalized_position());
}

void ScrollRect::reflect(Reflect<ScrollRect>& r) {
  r.name("ScrollRect");
  r.field("horizontal", &ScrollRect::horizontal);
  r.field("vertical", &ScrollRect::vertical);
  r.field("inertia", &ScrollRect::inertia);
}

}  // namespace engine::ui
