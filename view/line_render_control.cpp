/*
 * Finds the line on its own object once, then each frame measures the distance to the target,
 * stretches the line and its texture to that length and turns the object.
 */
#include "view/line_render_control.h"

#include "engine/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/transform.h"

void LineRenderControl::awake() {
  lR = engine::Ref<engine::render::LineRenderer>(game_object().get<engine::render::LineRenderer>());
  rend = lR;
}

void LineRenderControl::update() {
  const engine::GameObject* t = target.get();
  engine::render::LineRenderer* line = lR.get();
  if (!t || !line) return;
  const engine::Vec3 to = t->transform().position();
  const float d = glm::length(to - transform().position());
  // Index 1 exists only from two points on; a longer line keeps its count.
  if (line->position_count() < 2) line->set_position_count(2);
  line->set_position(1, {0, 0, d});
  if (mat) {
    mat->set_texture_scale("_DisTex", {d, 1});
    if (engine::render::LineRenderer* r = rend.get()) r->material = mat;
  }
  // The end point lies on the z axis, so this turn is what brings it onto the target.
  transform().look_at(to);
}

void LineRenderControl::reflect(engine::Reflect<LineRenderControl>& r) {
  r.name("LineRenderControl");
  r.field("target", &LineRenderControl::target);
  r.field("lR", &LineRenderControl::lR);
  r.field("rend", &LineRenderControl::rend);
}
