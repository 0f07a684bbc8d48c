/*
 * Runs two phases in order, filling the line and then stretching the mark. The line's own fill
 * amount tells which phase is due, and the scale's x reaching its final value ends the work.
 * start() must run first, since it picks the final size and empties the line.
 */
#include "uimotion/scratch_effect.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {
// Progress of a phase of `seconds`: none at all finishes it.
float advance(float lerper, float dt, float seconds) { return seconds > 0 ? lerper + dt / seconds : 1.0f; }
}  // namespace

void scratch_effect::start() {
  engine::Random& r = engine::Random::cosmetic();
  const float x = r.range(2.5f, 3.0f);
  final_scale = {x, r.range(1.0f, 1.3f), 1};
  transform().set_local_scale(initial_scale);
  if (engine::ui::Image* line = child_image.get()) line->set_fill_amount(0);
}

void scratch_effect::update() {
  if (transform().local_scale().x >= final_scale.x) return;
  const float dt = world().time().delta_time;
  engine::ui::Image* line = child_image.get();
  // Without a line the stretch begins on the first update. A fill above 0.99 counts as complete.
  if (line && line->fill_amount() <= 0.99f) {
    scrath_lerper = advance(scrath_lerper, dt, time_of_scrath);
    line->set_fill_amount(engine::math::clamp01(scrath_lerper));
    return;
  }
  scaling_lerper = advance(scaling_lerper, dt, time_of_scaling);
  const float k = engine::math::clamp01(scaling_lerper);
  // At the end the final scale is assigned as it is: a rounded sum could stay just under it, and
  // the test at the top would not stop the updates. Halfway to a final x of 2.6 from 1, x is 1.8.
  transform().set_local_scale(k >= 1 ? final_scale : initial_scale + (final_scale - initial_scale) * k);
}

void scratch_effect::reflect(engine::Reflect<scratch_effect>& r) {
  r.name("scratch_effect");
  r.field("time_of_scrath", &scratch_effect::time_of_scrath);
  r.field("time_of_scaling", &scratch_effect::time_of_scaling);
  r.field("child_image", &scratch_effect::child_image);
  r.field("scrath_lerper", &scratch_effect::scrath_lerper);
  r.field("scaling_lerper", &scratch_effect::scaling_lerper);
  r.field("initial_scale", &scratch_effect::initial_scale);
  r.field("final_scale", &scratch_effect::final_scale);
}
