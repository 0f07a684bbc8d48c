/*
 * Copies the fields into the world's shared render settings each time the component is enabled,
 * then sets up the sun light if there is one. The settings belong to the world, so the environment
 * applied last is the one that shows, and nothing is restored on disabling. A field changed later
 * takes effect at the next Apply.
 */
#include "view/environment_look.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/world.h"

void EnvironmentLook::on_enable() { Apply(); }

void EnvironmentLook::Apply() {
  auto& rs = world().service<engine::render::RenderSettings>();
  rs.sky.enabled = true;
  rs.sky.zenith = zenith;
  rs.sky.horizon = horizon;
  rs.sky.ground = below;
  rs.sky.sun = sun_color;
  rs.sky.cloud_cover = cloud_cover;
  rs.fog_color = horizon;
  rs.ambient_sky = ambient_sky;
  rs.ambient_ground = ambient_ground;
  // The flat ambient colour is the mean of sky and ground: red 0.5 and 0.34 give 0.42.
  rs.ambient_light = {(ambient_sky.r + ambient_ground.r) * 0.5f, (ambient_sky.g + ambient_ground.g) * 0.5f,
                      (ambient_sky.b + ambient_ground.b) * 0.5f, 1};
  engine::render::apply_quality(world());
  // The light is optional; without it the sky, fog and ambient values have still been set.
  if (engine::render::Light* light = sun.get()) {
    light->color = sun_color;
    light->intensity = sun_intensity;
    light->transform().set_euler_angles(sun_angles);
  }
}

void EnvironmentLook::reflect(engine::Reflect<EnvironmentLook>& r) {
  r.name("EnvironmentLook");
  r.field("zenith", &EnvironmentLook::zenith);
  r.field("horizon", &EnvironmentLook::horizon);
  r.field("below", &EnvironmentLook::below);
  r.field("sun_angles", &EnvironmentLook::sun_angles);
  r.field("sun_color", &EnvironmentLook::sun_color);
  r.field("sun_intensity", &EnvironmentLook::sun_intensity);
  r.field("ambient_sky", &EnvironmentLook::ambient_sky);
  r.field("ambient_ground", &EnvironmentLook::ambient_ground);
  r.field("cloud_cover", &EnvironmentLook::cloud_cover);
  r.field("sun", &EnvironmentLook::sun);
  r.method("Apply", &EnvironmentLook::Apply);
}
