#pragma once
// Raises a renderer's tint ("_TintColor") from clear to half opacity at 0.7 a second of
// game time when `fade_out()` is called; a second call starts again from clear.
// `fade_in()` does nothing.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::render {
class MeshRenderer;
}

class fade_in_out : public engine::Behaviour {
 public:
  engine::Ref<engine::render::MeshRenderer> render_to_fade;
  bool is_fade_out = false;
  bool is_fade_in = false;
  engine::Color start_color, end_color;
  float duration = 1;

  void start() override;
  void update() override;
  void fade_out();
  void fade_in();
  static void reflect(engine::Reflect<fade_in_out>& r);
};
