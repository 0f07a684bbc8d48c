/*
 * Converts the position of one owning finger into a stick offset of length at most 1 and sends it
 * to the input service. A press claims finger_ and, like that finger's drags, goes through follow;
 * lifting, ending the drag or disabling goes through release. Both finish in publish.
 */
#include "engine/ui/on_screen_joystick.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/world.h"

namespace engine::ui {

void OnScreenJoystick::on_pointer_down(const PointerEvent& e) {
  if (finger_ >= 0) return;  // a second finger never takes the stick over
  finger_ = e.pointer_id;
  follow(e.position);
}

void OnScreenJoystick::on_drag(const PointerEvent& e) {
  if (e.pointer_id == finger_) follow(e.position);
}

void OnScreenJoystick::on_pointer_up(const PointerEvent& e) {
  if (e.pointer_id == finger_) release();
}

void OnScreenJoystick::on_end_drag(const PointerEvent& e) {
  if (e.pointer_id == finger_) release();
}

void OnScreenJoystick::on_disable() {
  if (finger_ >= 0 || value_ != Vec2(0.0f)) release();
}

void OnScreenJoystick::follow(Vec2 screen_point) {
  auto* rt = game_object().get<RectTransform>();
  if (!rt) return;
  Layout l = rt->layout();
  float range = movement_range > 0 ? movement_range : 0.5f * std::min(l.rect.width, l.rect.height);
  if (range <= 0) return;
  // Local space starts at the pivot, so the centre is subtracted to keep the offset the same for
  // any pivot.
  Vec2 local = apply(glm::inverse(l.to_screen), screen_point) - Vec2(l.rect.center());
  Vec2 v = local / range;
  // Past the range the direction is kept and the length cut to 1: with range 50, a finger 60 right
  // and 80 up gives (1.2, 1.6), length 2, so the value is (0.6, 0.8) and the knob sits at (30,
  // 40).
  float len = glm::length(v);
  if (len > 1) v /= len;
  value_ = v;
  if (RectTransform* k = knob.get()) k->anchored_position = v * range;
  publish();
}

void OnScreenJoystick::release() {
  finger_ = -1;
  value_ = Vec2(0.0f);
  if (RectTransform* k = knob.get()) k->anchored_position = Vec2(0.0f);
  publish();
}

void OnScreenJoystick::publish() {
  auto& input = world().service<input::Input>();
  if (!horizontal_axis.empty()) input.set_virtual_axis(horizontal_axis, value_.x);
  if (!vertical_axis.empty()) input.set_virtual_axis(vertical_axis, value_.y);
}

void OnScreenJoystick::reflect(Reflect<OnScreenJoystick>& r) {
  r.name("OnScreenJoystick");
  r.field("movement_range", &OnScreenJoystick::movement_range);
  r.field("horizontal_axis", &OnScreenJoystick::horizontal_axis);
  r.field("vertical_axis", &OnScreenJoystick::vertical_axis);
}

}  // namespace engine::ui
