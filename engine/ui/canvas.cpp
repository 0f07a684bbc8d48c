/*
 * Works out a canvas's scale and size from the window, and keeps the canvas registered for drawing
 * only while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/screen.h"
#include "engine/ui/canvas_system.h"
#include "engine/world.h"

namespace engine::ui {

float Canvas::scale_factor() const {
  const Screen& screen = world().service<Screen>();
  if (scale_mode == CanvasScaleMode::ConstantPixelSize) return std::max(constant_scale, 1e-4f);
  float rw = std::max(reference_resolution.x, 1.0f), rh = std::max(reference_resolution.y, 1.0f);
  float lw = std::log2(std::max(1, screen.width) / rw);
  float lh = std::log2(std::max(1, screen.height) / rh);
  float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  // Blending logarithms gives a weighted geometric mean: a 1920 x 1080 window over 1280 x 800 has
  // ratios 1.5 and 1.35, so a match of 0.5 gives about 1.42. The floor keeps size() from dividing
  // by zero.
  return std::max(std::exp2(lw + (lh - lw) * m), 1e-4f);
}

Vec2 Canvas::size() const {
  const Screen& screen = world().service<Screen>();
  return Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / scale_factor();
}

void Canvas::on_enable() { enable_serial_ = world().service<CanvasSystem>().add_canvas(*this); }

void Canvas::on_disable() { world().service<CanvasSystem>().remove_canvas(*this); }

void Canvas::reflect(Reflect<Canvas>& r) {
  r.name("Canvas");
  r.field("sort_order", &Canvas::sort_order);
  r.field("match_width_or_height", &Canvas::match_width_or_height);
}

}  // namespace engine::ui
