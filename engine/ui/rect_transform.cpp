/*
 * Works out where interface elements lie on screen by recursing up to the nearest enabled canvas
 * and composing one child layout per object on the way back down. Sizes, bounds, hit tests and
 * point conversions all start from that result, which is computed anew on every call, so a changed
 * anchor or parent shows at once and repeated queries repeat the walk. Setters write only the
 * element's own fields; those given a target measure the current layout first and add the
 * difference.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

Canvas* enabled_canvas(const GameObject& o) {
  Canvas* c = o.get<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

float z_rotation(const Transform& t) {
  // The angle the local x axis turns to, seen on the screen plane.
  Vec3 x = t.local_rotation() * Vec3(1, 0, 0);
  // An x axis turned to point straight along z has no direction on the screen plane, so the angle
  // counts as 0 instead of being read from rounding noise.
  if (std::fabs(x.x) < 1e-7f && std::fabs(x.y) < 1e-7f) return 0;
  return std::atan2(x.y, x.x) * math::kRad2Deg;
}

}  // namespace

Layout canvas_layout(const Canvas& canvas) {
  Layout l;
  float s = canvas.scale_factor();
  // The canvas root has its origin at the bottom-left corner, not at a pivot, and the scale factor
  // is its whole transform.
  l.to_screen = scaling(Vec2(s));
  Vec2 size = canvas.size();
  l.rect = Rect(0, 0, size.x, size.y);
  return l;
}

Layout child_layout(const Layout& parent, const GameObject& child) {
  const RectTransform* rt = child.get<RectTransform>();
  // Without a RectTransform the parent's layout passes through as it is; the object's own rotation
  // and scale are not applied.
  if (!rt) return parent;
  const Rect& p = parent.rect;
  Vec2 pmin(p.x, p.y), psize(p.width, p.height);
  // With a parent rectangle from x -100 to 100, anchors 0.25 and 0.75 and a size delta of -20, the
  // anchor box runs from -50 to 50, the width is 80 and a centred pivot lands at 0.
  Vec2 amin = pmin + psize * rt->anchor_min;
  Vec2 amax = pmin + psize * rt->anchor_max;
  Vec2 size = (amax - amin) + rt->size_delta;
  Vec2 pivot_pos = amin + (amax - amin) * rt->pivot + rt->anchored_position;

  Layout l;
  l.clip = parent.clip;
  l.clipped = parent.clipped;
  // Local space has the pivot at 0, so a width of 80 with pivot 0.5 runs from -40 to 40.
  l.rect = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);
  const Transform& t = child.transform();
  Affine2 local = translation(pivot_pos);
  float angle = z_rotation(t);
  if (angle != 0) local = local * rotation(angle);
  Vec3 s = t.local_scale();
  if (s.x != 1 || s.y != 1) local = local * scaling(Vec2(s.x, s.y));
  // Points are scaled, then rotated, then moved to the pivot position, and only then taken through
  // the parent. Another order would turn or scale the element about some other point than its
  // pivot.
  l.to_screen = parent.to_screen * local;
  return l;
}

// An enabled canvas ends the walk, so a nested one starts afresh and ignores the layout above it.
// `out` is written only on success.
bool compute_layout(const GameObject& object, Layout& out) {
  if (Canvas* c = enabled_canvas(object)) {
    out = canvas_layout(*c);
    return true;
  }
  if (!object.parent()) return false;
  Layout parent;
  if (!compute_layout(*object.parent(), parent)) return false;
  out = child_layout(parent, object);
  return true;
}

Vec3 element_position(const GameObject& object) {
  if (const RectTransform* rt = object.get<RectTransform>()) return Vec3(rt->canvas_position(), 0.0f);
  return object.transform().position();
}

void set_element_position(GameObject& object, const Vec3& position) {
  if (RectTransform* rt = object.get<RectTransform>()) {
    rt->set_canvas_position(Vec2(position));
    return;
  }
  object.transform().set_position(position);
}

RectTransform& RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_point) {
  // Equal anchors shrink the anchor box to a point, which makes the size delta the full size.
  anchor_min = anchor_max = anchor;
  anchored_position = position;
  size_delta = size;
  pivot = pivot_point;
  return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
  anchor_min = Vec2(0, 0);
  anchor_max = Vec2(1, 1);
  pivot = Vec2(0.5f, 0.5f);
  // stretch(10, 0, 30, 0) in a parent 200 wide gives a width of 160 and shifts the centre by -10
  // to 90, so the edges fall at 10 and 170.
  size_delta = Vec2(-(left + right), -(bottom + top));
  anchored_position = Vec2((left - right) * 0.5f, (bottom - top) * 0.5f);
  return *this;
}

// The anchor box's share of the size stays as it is, so adding the missing difference to the delta
// is enough.
void RectTransform::set_size(Vec2 size) { size_delta += size - this->size(); }

Layout RectTransform::layout() const {
  Layout l;
  if (!compute_layout(game_object(), l)) {
    // Outside a canvas: laid out against nothing, in canvas units equal to pixels.
    l.rect = Rect(-pivot.x * size_delta.x, -pivot.y * size_delta.y, size_delta.x, size_delta.y);
    l.to_screen = translation(anchored_position);
  }
  return l;
}

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

Rect RectTransform::rect() const { return layout().rect; }

Rect RectTransform::screen_rect() const {
  Layout l = layout();
  // For a rotated element these bounds are larger than the element itself.
  return transformed_bounds(l.to_screen, l.rect);
}

Rect RectTransform::canvas_rect() const {
  Rect s = screen_rect();
  Canvas* c = canvas();
  float k = c ? 1.0f / c->scale_factor() : 1.0f;
  return Rect(s.x * k, s.y * k, s.width * k, s.height * k);
}

Vec2 RectTransform::screen_to_local(Vec2 p) const { return apply(glm::inverse(layout().to_screen), p); }

Vec2 RectTransform::local_to_screen(Vec2 p) const { return apply(layout().to_screen, p); }

bool RectTransform::contains_screen_point(Vec2 p) const {
  Layout l = layout();
  // The point is brought into local space, so a rotated element is tested by its true shape and
  // not its bounds. The clip rectangle plays no part.
  return l.rect.contains(apply(glm::inverse(l.to_screen), p));
}

bool RectTransform::planar_pose(Vec2& position, Vec2& scale) const {
  Layout l;
  if (!compute_layout(game_object(), l)) return false;
  const Canvas* c = canvas();
  const float k = c ? c->scale_factor() : 1.0f;
  position = apply(l.to_screen, Vec2(0)) / k;
  // The matrix columns are the local axes in pixels, so their lengths are the scales, without the
  // sign of a mirrored axis. Under a canvas factor of 2, an element scaled by 1.5 has columns of
  // length 3, and dividing by 2 gives 1.5 again.
  scale = Vec2(glm::length(Vec2(l.to_screen[0])), glm::length(Vec2(l.to_screen[1]))) / k;
  return true;
}

Vec2 RectTransform::canvas_position() const {
  Vec2 position, scale;
  return planar_pose(position, scale) ? position : anchored_position;
}

Vec2 RectTransform::canvas_scale() const {
  Vec2 position, scale;
  return planar_pose(position, scale) ? scale : Vec2(1);
}

void RectTransform::set_canvas_position(Vec2 p) {
  Layout parent;
  const GameObject* up = game_object().parent();
  // With no layout above to measure against, the position is stored directly.
  if (!up || !compute_layout(*up, parent)) {
    anchored_position = p;
    return;
  }
  // The offset from here to `p`, taken into the parent's own axes (its rotation and scale).
  const Canvas* c = canvas();
  const Vec2 target = p * (c ? c->scale_factor() : 1.0f);
  const Affine2 from_screen = glm::inverse(parent.to_screen);
  const Vec2 now = apply(layout().to_screen, Vec2(0));
  // Subtracting two converted points cancels the parent's translation and leaves its rotation and
  // scale. A move of 10 pixels under a parent transform that scales by 2 adds 5.
  anchored_position += apply(from_screen, target) - apply(from_screen, now);
}

Canvas* RectTransform::canvas() const {
  // Skips disabled canvases just as compute_layout does, so the scale factor comes from the same
  // canvas as the layout.
  for (const GameObject* o = &game_object(); o; o = o->parent())
    if (Canvas* c = enabled_canvas(*o)) return c;
  return nullptr;
}

void RectTransform::reflect(Reflect<RectTransform>& r) {
  r.name("RectTransform");
  // The 2D fields are exposed as vectors: z reads as 0 and is dropped on writing.
  r.property<Vec3>(
      "anchoredPosition", [](RectTransform& t) { return Vec3(t.anchored_position, 0); },
      [](RectTransform& t, Vec3 v) { t.anchored_position = Vec2(v.x, v.y); });
  r.property<Vec3>(
      "canvasPosition", [](RectTransform& t) { return Vec3(t.canvas_position(), 0); },
      [](RectTransform& t, Vec3 v) { t.set_canvas_position(Vec2(v.x, v.y)); });
  r.property<Vec3>(
      "sizeDelta", [](RectTransform& t) { return Vec3(t.size_delta, 0); },
      [](RectTransform& t, Vec3 v) { t.size_delta = Vec2(v.x, v.y); });
}

}  // namespace engine::ui
