/*
 * Moves the camera round its centre by advancing an angle and deriving the position afresh from
 * it, so no drift builds up in the radius.
 */
#include "frontend/backdrop_camera.h"

#include <cmath>

#include "engine/reflect.h"
#include "engine/transform.h"
#include "engine/world.h"

void BackdropCamera::update() {
  // Wrapping keeps the angle small: 359.9 + 0.2 goes on from 0.1.
  angle = std::fmod(angle + degrees_per_second * world().time().unscaled_delta_time, 360.0f);
  place();
}

void BackdropCamera::place() {
  // In radians; angle 0 lies towards +z, 90 towards +x.
  const float a = angle * 0.0174532925f;
  transform().set_position(centre + engine::Vec3(std::sin(a) * radius, height, std::cos(a) * radius));
  transform().look_at(centre);
}

void BackdropCamera::reflect(engine::Reflect<BackdropCamera>& r) {
  r.name("BackdropCamera");
  r.field("centre", &BackdropCamera::centre);
  r.field("radius", &BackdropCamera::radius);
  r.field("height", &BackdropCamera::height);
  r.field("degrees_per_second", &BackdropCamera::degrees_per_second);
  r.field("angle", &BackdropCamera::angle);
}
