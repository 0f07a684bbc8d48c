/*
 * Plays a short throw and fade whenever its object is activated, then deactivates that object.
 * awake() records the resting pose and alpha, and place() works from those instead of the previous
 * frame, so errors do not build up and t = 0 restores the rest state. Enabling and disabling both
 * rewind to t = 0, while update() advances the clock and ends the flight.
 */
#include "hud/fired_bullet_anim.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace math = engine::math;

void FiredBulletAnim::awake() {
  if (const auto* rt = game_object().get<engine::ui::RectTransform>())
    rest_position_ = {rt->anchored_position.x, rt->anchored_position.y, 0.0f};
  else
    rest_position_ = transform().local_position();
  rest_rotation_ = transform().local_rotation();
  if (const auto* graphic = game_object().get<engine::ui::Graphic>()) rest_alpha_ = graphic->color.a;
}

void FiredBulletAnim::on_enable() {
  elapsed_ = 0.0f;
  place(0.0f);
}

// Back at rest, so the next showing starts from the same place whatever cut this one short.
void FiredBulletAnim::on_disable() {
  elapsed_ = 0.0f;
  place(0.0f);
}

void FiredBulletAnim::update() {
  elapsed_ += world().time().delta_time;
  // Testing duration first also guards the division below: a zero or negative duration hides the
  // object on its first update.
  if (duration <= 0.0f || elapsed_ >= duration) {
    game_object().set_active(false);
    return;
  }
  place(elapsed_ / duration);
}

float FiredBulletAnim::progress() const { return duration > 0.0f ? std::min(1.0f, elapsed_ / duration) : 1.0f; }

void FiredBulletAnim::place(float t) {
  // Thrown out fast, slowing as it goes.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  // At t = 0.5 eased is 1 - 0.25 = 0.75, so the default case is already 30 right, 42 up and turned
  // 180 degrees, while its alpha has only halved.
  const engine::Vec3 p = rest_position_ + travel * eased;
  if (auto* rt = game_object().get<engine::ui::RectTransform>())
    rt->anchored_position = {p.x, p.y};
  else
    transform().set_local_position(p);
  transform().set_local_rotation(rest_rotation_ * math::angle_axis(spin * eased, math::kForward));
  if (auto* graphic = game_object().get<engine::ui::Graphic>()) graphic->color.a = rest_alpha_ * (1.0f - t);
}

void FiredBulletAnim::reflect(engine::Reflect<FiredBulletAnim>& r) {
  r.name("FiredBulletAnim");
  r.field("travel", &FiredBulletAnim::travel);
  r.field("spin", &FiredBulletAnim::spin);
  r.field("duration", &FiredBulletAnim::duration);
}
