/*
 * Switches a camera on and off according to the HUD's mode and the main camera's presence, then
 * orbits it. The switch-on frame picks the viewpoint for the chosen environment; while the camera
 * stays on, each update turns it a little further around the same centre.
 */
#include "hud/end_of_mission_view.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "hud/in_game_gui.h"
#include "mission/game_starter.h"

void EndOfMissionView::update() {
  engine::render::Camera* cam = camera.get();
  if (!cam) return;
  const InGameGUI* g = gui.get();
  const engine::GameObject* main = main_camera.get();
  const bool wanted = g && g->Mode == 2 && (!main || !main->active_in_hierarchy());
  if (wanted != cam->enabled()) {
    cam->set_enabled(wanted);
    // The camera in use is the main one, which the interface's sounds are sent to.
    game_object().set_tag(wanted ? "MainCamera" : "Untagged");
    if (wanted) {
      const game_starter* s = starter.get();
      const int env = s ? s->chosen_environment : -1;
      // Without a starter env is -1. Then, or when either list is too short, the camera keeps its
      // position and the previous centre, initially the origin.
      if (env >= 0 && static_cast<size_t>(env) < overview_at.size() &&
          static_cast<size_t>(env) < overview_look_at.size()) {
        transform().set_position(overview_at[static_cast<size_t>(env)]);
        centre_ = overview_look_at[static_cast<size_t>(env)];
      }
      transform().look_at(centre_);
    }
  }
  if (!wanted || turn_speed == 0) return;
  // Around the vertical through the point it looks at.
  const float step = turn_speed * world().time().unscaled_delta_time;
  // Rotating the offset about the up axis keeps height and distance. At 4 degrees per second a
  // full circle takes 90 seconds, even if game time is paused.
  const engine::Vec3 offset = engine::math::angle_axis(step, engine::math::kUp) * (transform().position() - centre_);
  transform().set_position(centre_ + offset);
  transform().look_at(centre_);
}

void EndOfMissionView::reflect(engine::Reflect<EndOfMissionView>& r) {
  r.name("EndOfMissionView");
  r.field("gui", &EndOfMissionView::gui);
  r.field("starter", &EndOfMissionView::starter);
  r.field("main_camera", &EndOfMissionView::main_camera);
  r.field("camera", &EndOfMissionView::camera);
  r.field("turn_speed", &EndOfMissionView::turn_speed);
}
