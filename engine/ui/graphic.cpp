/*
 * Turns shapes given in an element's local space into draw-list geometry. Points go through the
 * layout's to_screen transform, and an unclipped layout passes an empty Rect as its clip.
 * Rectangles reduce to quads, while fans write their vertices and indices directly.
 */
#include "engine/ui/graphic.h"

namespace engine::ui {

Color Graphic::final_color() const {
  return {color.r * state_tint_.r, color.g * state_tint_.g, color.b * state_tint_.b, color.a * state_tint_.a};
}

void Graphic::emit_quad(DrawList& out, const Layout& layout, const Vec2 corners[4], const Vec2 uvs[4], uint32_t rgba,
                        const TexturePtr& texture) {
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = apply(layout.to_screen, corners[i]);
  out.add_quad(screen, uvs, rgba, texture, layout.clipped ? layout.clip : Rect());
}

void Graphic::emit_rect(DrawList& out, const Layout& layout, const Rect& r, const Rect& uv, uint32_t rgba,
                        const TexturePtr& texture) {
  if (r.width <= 0 || r.height <= 0) return;
  const Vec2 corners[4] = {{r.x, r.y}, {r.x_max(), r.y}, {r.x_max(), r.y_max()}, {r.x, r.y_max()}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x_max(), uv.y}, {uv.x_max(), uv.y_max()}, {uv.x, uv.y_max()}};
  emit_quad(out, layout, corners, uvs, rgba, texture);
}

void Graphic::emit_fan(DrawList& out, const Layout& layout, const Vec2* points, const Vec2* uvs, int count,
                       uint32_t rgba, const TexturePtr& texture) {
  // The count test also protects the unsigned n - 2 below, which would wrap for fewer than two
  // points.
  if (count < 3 || (rgba >> 24) == 0) return;  // fully transparent: nothing to draw
  const auto n = static_cast<uint32_t>(count);
  // Five points give three triangles and nine indices: (0,1,2), (0,2,3), (0,3,4), each offset by
  // base because the list may already hold other vertices.
  uint32_t base = out.begin_geometry((n - 2) * 3, texture, layout.clipped ? layout.clip : Rect());
  for (int i = 0; i < count; ++i) out.vertices.push_back({apply(layout.to_screen, points[i]), uvs[i], rgba});
  for (uint32_t i = 1; i + 1 < n; ++i) {
    out.indices.push_back(base);
    out.indices.push_back(base + i);
    out.indices.push_back(base + i + 1);
  }
}

}  // namespace engine::ui
