/*
 * Turns a health value into the scale and position of a foreground object, without using the image
 * handle fetched on awake.
 */
#include "view/health_bar_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace {
// The foreground's half width in its parent's units: an empty bar sits this far left.
constexpr float kHalfWidth = 1.5f;
}  // namespace

void health_bar_controller::awake() { fg_image_bar = game_object().get<engine::ui::Image>(); }

void health_bar_controller::change_health(int health_value) {
  engine::GameObject* fg = fg_object.get();
  if (!fg) return;
  const float w = std::clamp(static_cast<float>(health_value) / 100.0f, 0.0f, 1.0f);
  fg->transform().set_local_scale({w, 1.0f, 1.0f});
  // Scaling alone would shrink the bar about its centre, so the shift holds its left edge at -1.5.
  // At health 40, w is 0.4 and x is -0.9, and the bar spans -1.5 to -0.3.
  fg->transform().set_local_position({-kHalfWidth * (1.0f - w), 0.0f, 0.0f});
}

void health_bar_controller::reflect(engine::Reflect<health_bar_controller>& r) {
  r.name("health_bar_controller");
  r.field("fg_image_bar", &health_bar_controller::fg_image_bar);
  r.field("fg_object", &health_bar_controller::fg_object);
  r.method("change_health", &health_bar_controller::change_health);
}
