#pragma once
// The base of everything a canvas draws (images, raw images, texts). A graphic with
// `raycast_target` set takes pointer hits on its rectangle, even when fully transparent,
// which is how invisible touch areas are made.
#include "engine/behaviour.h"
#include "engine/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycast_target = true;

  // Buttons and sliders tint their target for highlighted/pressed/disabled states; the tint
  // multiplies the colour so scene code keeps full control of `color`.
  void set_state_tint(Color tint) { state_tint_ = tint; }
  Color state_tint() const { return state_tint_; }
  Color final_color() const;

  // Appends this graphic's triangles for the given layout.
  virtual void populate(DrawList& out, const Layout& layout) const = 0;
  // Whether a point in local space hits; the rectangle by default.
  virtual bool hit(Vec2 local_point, const Layout& layout) const { return layout.rect.contains(local_point); }

 protected:
  // Quad corners in local space, bottom-left, bottom-right, top-right, top-left.
  static void emit_quad(DrawList& out, const Layout& layout, const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba,
                        const TexturePtr& texture);
  static void emit_rect(DrawList& out, const Layout& layout, const Rect& r, const Rect& uv, uint32_t rgba,
                        const TexturePtr& texture);
  // A convex fan around points[0], points in local space.
  static void emit_fan(DrawList& out, const Layout& layout, const Vec2* points, const Vec2* uvs, int count,
                       uint32_t rgba, const TexturePtr& texture);

 private:
  Color state_tint_ = Color::white();
};

}  // namespace engine::ui
