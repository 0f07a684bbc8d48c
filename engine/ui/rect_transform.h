#pragma once
// Placement of an interface element inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), the pivot's offset from the anchor point and
// the size beyond the anchor box. The object's transform adds z rotation (counter-clockwise
// on screen) and x/y scale about the pivot. An object in a canvas without a RectTransform
// fills its parent.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/planar_placement.h"
#include "engine/ui/ui_types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// Where an element is: local space (origin at the pivot) to window pixels, its rectangle
// in local space, and the clip rectangle in window pixels that applies to it.
struct Layout {
  Affine2 to_screen{1.0f};
  Rect rect;
  Rect clip;
  bool clipped = false;
};

// An element's position, for anything that measures or moves elements against each other
// (scrolling helpers, 2D colliders): its pivot in canvas units, origin at the canvas's
// bottom-left, i.e. where the layout draws it, whatever anchors and parents put it there.
// `anchored_position` stays the element's own offset inside its parent.
class RectTransform : public Behaviour, public PlanarPlacement {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0.0f, 0.0f};
  Vec2 size_delta{100.0f, 100.0f};

  // Shorthands: a fixed-size element at an anchor point, or stretched with margins
  // (left, bottom, right, top) inside its parent.
  RectTransform& place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_point = {0.5f, 0.5f});
  RectTransform& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void set_size(Vec2 size);  // keeps the anchors

  Vec2 size() const;
  Rect rect() const;         // local space, origin at the pivot
  Rect canvas_rect() const;  // bounds in canvas units, origin at the canvas's bottom-left
  Rect screen_rect() const;  // bounds in window pixels, origin bottom-left
  Vec2 screen_to_local(Vec2 screen_point) const;
  Vec2 local_to_screen(Vec2 local_point) const;
  bool contains_screen_point(Vec2 screen_point) const;
  Canvas* canvas() const;  // the nearest enabled canvas above (or on) this object
  Layout layout() const;

  // The pivot in canvas units (see above); outside a canvas, the anchored position.
  Vec2 canvas_position() const;
  // Moves the anchored position so the pivot lands on `p` in canvas units.
  void set_canvas_position(Vec2 p);
  // Canvas units per unit of the element's own rectangle, along its x and y axes.
  Vec2 canvas_scale() const;
  bool planar_pose(Vec2& position, Vec2& scale) const override;

  static void reflect(Reflect<RectTransform>& r);
};

// Layout of the root of a canvas, and of a child given its parent's layout.
Layout canvas_layout(const Canvas& canvas);
Layout child_layout(const Layout& parent, const GameObject& child);
// Layout of any object inside a canvas, walking up to the canvas; false when not in one.
bool compute_layout(const GameObject& object, Layout& out);

// The position of any object as the interface measures it: an element's pivot in canvas
// units (z 0), any other object's world position; and its setter.
Vec3 element_position(const GameObject& object);
void set_element_position(GameObject& object, const Vec3& position);

}  // namespace engine::ui
