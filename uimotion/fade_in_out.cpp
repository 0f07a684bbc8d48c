/*
 * Samples the material's tint when a fade is requested, then writes a rising alpha each frame
 * until it reaches one half. `end_color` holds the running value, not a goal: its colour stays
 * fixed while its alpha climbs.
 */
#include "uimotion/fade_in_out.h"

#include "engine/render/mesh_renderer.h"
#include "engine/world.h"

void fade_in_out::start() { is_fade_in = false; }

void fade_in_out::fade_out() {
  engine::render::MeshRenderer* r = render_to_fade.get();
  if (!r || !r->material) return;
  start_color = r->material->get_color("_TintColor");
  end_color = start_color;
  // The climb starts at 0 whatever alpha the material had; the material itself changes only at the
  // next update().
  end_color.a = 0;
  is_fade_out = true;
}

void fade_in_out::fade_in() {}

void fade_in_out::update() {
  if (!is_fade_out) return;
  engine::render::MeshRenderer* r = render_to_fade.get();
  if (!r || !r->material) {
    is_fade_out = false;
    return;
  }
  end_color.a = engine::math::move_towards(end_color.a, 1, 0.7f * world().time().delta_time);
  r->material->set_color("_TintColor", end_color);
  // Tested after the write, so the last alpha can pass 0.5 by part of a step: at 0.1 s a frame it
  // goes 0.49, then 0.56, and stops.
  if (end_color.a >= 0.5f) is_fade_out = false;
}

void fade_in_out::reflect(engine::Reflect<fade_in_out>& r) {
  r.name("fade_in_out");
  r.field("render_to_fade", &fade_in_out::render_to_fade);
  r.field("is_fade_out", &fade_in_out::is_fade_out);
  r.field("is_fade_in", &fade_in_out::is_fade_in);
  r.field("start_color", &fade_in_out::start_color);
  r.field("end_color", &fade_in_out::end_color);
  r.field("duration", &fade_in_out::duration);
  r.method("fade_out", &fade_in_out::fade_out);
  r.method("fade_in", &fade_in_out::fade_in);
}
