/*
 * Eases the object's local scale from `from` to 1 on real time, restarting at each on_enable.
 */
#include "hud/pop_in.h"

#include <algorithm>

#include "engine/reflect.h"
#include "engine/transform.h"
#include "engine/world.h"

void PopIn::on_enable() {
  shown_at_ = world().time().realtime_since_startup;
  transform().set_local_scale({from, from, 1});
}

void PopIn::update() {
  const float t = duration > 0 ? static_cast<float>(world().time().realtime_since_startup - shown_at_) / duration : 1;
  // Held at 1 once the time is up. Halfway, with from 1.35, s is 1.35 - 0.35 * 0.75 = 1.0875.
  const float k = std::clamp(t, 0.0f, 1.0f);
  // Ease-out: fast at first, settling on its own size.
  const float s = from + (1.0f - from) * (1.0f - (1.0f - k) * (1.0f - k));
  transform().set_local_scale({s, s, 1});
}

void PopIn::reflect(engine::Reflect<PopIn>& r) {
  r.name("PopIn");
  r.field("from", &PopIn::from);
  r.field("duration", &PopIn::duration);
}
