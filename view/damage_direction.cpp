/*
 * Keeps one timed hit per arc, matched by index. A new hit claims a slot and is placed at once;
 * each update then counts its time down and places it again from the current view, until the time
 * runs out and the arc object is switched off. A slot with no time left is free.
 */
#include "view/damage_direction.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {
constexpr float kDegrees = 57.2957795f;
}

float DamageDirection::bearing(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 from) {
  // Height is dropped, so looking straight up or down, or a hit from directly above, leaves no
  // heading; both give 0, which reads as ahead.
  const engine::Vec2 f(forward.x, forward.z), d(from.x - eye.x, from.z - eye.z);
  if (glm::length(f) < 1e-6f || glm::length(d) < 1e-6f) return 0;
  // Left-handed, y up: x is to the right of z.
  const float ahead = std::atan2(f.x, f.y), to = std::atan2(d.x, d.y);
  // The raw difference can pass half a turn: heading 170 and target -170 give -340, which wraps to
  // 20, a little to the right. The result lies above -180 and up to 180.
  float a = (to - ahead) * kDegrees;
  while (a <= -180) a += 360;
  while (a > 180) a -= 360;
  return a;
}

void DamageDirection::show_hit(engine::Vec3 from) {
  if (arcs.empty()) return;
  if (hits_.size() != arcs.size()) hits_.assign(arcs.size(), Hit{});
  size_t slot = 0;
  // Free slots hold 0 and so win over running ones; on a tie the lowest index is taken.
  for (size_t i = 1; i < hits_.size(); ++i)
    if (hits_[i].left < hits_[slot].left) slot = i;
  hits_[slot] = Hit{from, duration};
  // Placed before it is activated, so a reused arc does not appear with its old angle and colour.
  place(slot);
  if (engine::GameObject* arc = arcs[slot].get(); arc && !arc->active_self()) arc->set_active(true);
}

int DamageDirection::shown() const {
  int n = 0;
  for (const Hit& h : hits_) n += h.left > 0 ? 1 : 0;
  return n;
}

void DamageDirection::place(size_t i) {
  engine::GameObject* arc = arcs[i].get();
  const engine::GameObject* eye = view.get();
  if (!arc || !eye) return;
  const float a = bearing(eye->transform().position(), eye->transform().forward(), hits_[i].from);
  // Clockwise on screen is negative about z.
  arc->transform().set_local_rotation(engine::math::angle_axis(-a, engine::Vec3(0, 0, 1)));
  if (auto* image = arc->get<engine::ui::Image>()) {
    engine::Color c = color;
    // Fades in proportion to the time left: with 0.7 of 1.4 seconds to go, an alpha of 0.9 becomes
    // 0.45. A duration of 0 or less gives a transparent arc instead of a division by zero.
    c.a *= duration > 0 ? std::clamp(hits_[i].left / duration, 0.0f, 1.0f) : 0.0f;
    image->color = c;
  }
}

void DamageDirection::update() {
  const float dt = world().time().delta_time;
  for (size_t i = 0; i < hits_.size() && i < arcs.size(); ++i) {
    if (hits_[i].left <= 0) continue;
    hits_[i].left -= dt;
    if (hits_[i].left <= 0) {
      hits_[i].left = 0;
      if (engine::GameObject* arc = arcs[i].get()) arc->set_active(false);
      continue;
    }
    place(i);
  }
}

void DamageDirection::on_disable() {
  for (Hit& h : hits_) h.left = 0;
  for (const engine::ObjectRef& ref : arcs)
    if (engine::GameObject* arc = ref.get(); arc && arc->active_self()) arc->set_active(false);
}

void DamageDirection::reflect(engine::Reflect<DamageDirection>& r) {
  r.name("DamageDirection");
  r.field("view", &DamageDirection::view);
  r.field("arcs", &DamageDirection::arcs);
  r.field("duration", &DamageDirection::duration);
  r.field("color", &DamageDirection::color);
  r.method("show_hit", &DamageDirection::show_hit);
}
