/*
 * Looks the axis name up afresh on each update; with speed 10, "y" turns 10 degrees a frame, while
 * "x" turns 10 degrees a second.
 */
#include "view/rotate1.h"

#include "engine/transform.h"
#include "engine/world.h"
#include "view/spin_axis.h"

void rotate1::update() {
  const auto axis = view::spin_axis(rotate_along);
  if (!axis) return;
  const float degrees = axis->per_frame ? speed : speed * world().time().delta_time;
  transform().rotate(axis->axis * degrees);
}

void rotate1::reflect(engine::Reflect<rotate1>& r) {
  r.name("rotate1");
  r.field("rotate_along", &rotate1::rotate_along);
  r.field("speed", &rotate1::speed);
}
