/*
 * start() takes the material and launches AlphaAnim(), which sends a rising value through
 * SetValue() once a frame.
 */
#include "uimotion/alpha_control.h"

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"

void AlphaControl::start() {
  if (auto* renderer = game_object().get<engine::render::MeshRenderer>()) mat = renderer->material;
  start_routine(AlphaAnim(), "AlphaAnim");
}

engine::Routine AlphaControl::AlphaAnim() {
  float a = 0;
  while (a <= 1) {
    SetValue(a);
    a += 0.5f * world().time().delta_time;
    co_await engine::end_of_frame();
  }
  // The step that passes 1 ends the loop before it is set, so the exact end value is written here.
  SetValue(1);
}

void AlphaControl::SetValue(float alpha) {
  if (mat) mat->set_float("_p", alpha);
}

void AlphaControl::reflect(engine::Reflect<AlphaControl>& r) {
  r.name("AlphaControl");
  r.method("AlphaAnim", &AlphaControl::AlphaAnim);
  r.method("SetValue", &AlphaControl::SetValue);
}
