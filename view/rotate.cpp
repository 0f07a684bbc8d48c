/*
 * Looks the axis name up again every frame, so a name changed while running takes effect at once.
 */
#include "view/rotate.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "view/spin_axis.h"

void rotate::update() {
  const auto axis = view::spin_axis(rotate_along);
  if (!axis) {
    if (!warned_) engine::log_warning("please! check your cordinate for rotating for ", game_object().name());
    warned_ = true;
    return;
  }
  warned_ = false;  // a later bad value is reported again
  // A per-frame axis turns by the whole speed each update; otherwise speed 10 over 0.02 seconds
  // gives 0.2 degrees.
  const float degrees = axis->per_frame ? speed : speed * world().time().delta_time;
  transform().rotate(axis->axis * degrees);
}

void rotate::reflect(engine::Reflect<rotate>& r) {
  r.name("rotate");
  r.field("rotate_along", &rotate::rotate_along);
  r.field("speed", &rotate::speed);
}
