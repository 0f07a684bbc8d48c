/*
 * Scales its object by a sine around the size captured in awake. Each frame starts from that size,
 * so the beats never build up.
 */
#include "frontend/level_pulse.h"

#include <cmath>

#include "engine/reflect.h"
#include "engine/transform.h"
#include "engine/world.h"

void level_pulse::awake() { rest_ = transform().local_scale(); }

void level_pulse::on_enable() { phase_ = 0; }

void level_pulse::update() {
  // A zero or negative period stops the beat and keeps the division below valid.
  if (period <= 0) return;
  // The phase runs from 0 to 1 per beat. With period 1.1 and amount 0.06, 0.275 seconds give 0.25,
  // the peak scale of 1.06.
  phase_ = std::fmod(phase_ + world().time().unscaled_delta_time / period, 1.0f);
  const float k = 1.0f + amount * std::sin(phase_ * 2.0f * engine::math::kPi);
  transform().set_local_scale(rest_ * k);
}

void level_pulse::on_disable() { transform().set_local_scale(rest_); }

void level_pulse::reflect(engine::Reflect<level_pulse>& r) {
  r.name("level_pulse");
  r.field("amount", &level_pulse::amount);
  r.field("period", &level_pulse::period);
}
