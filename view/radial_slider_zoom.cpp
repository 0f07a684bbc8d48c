/*
 * Follows one finger on a dial and turns its vertical drag into a zoom value. A pointer press only
 * arms the tracking; late_update then finds the touch that began, claims its finger id and tells
 * the player object which finger to leave alone. Each move updates the ring and knob and sends the
 * value to the gun object. release ends the cycle by disarming, freeing the finger id and
 * messaging the player again, so each way out of a drag has to go through it.
 */
#include "view/radial_slider_zoom.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

using engine::input::TouchPhase;

namespace {
constexpr float kTravelDegrees = 155.0f;  // the ring's arc from 0 to 100
}

void radial_slider_zoom::value_change(float value) {
  if (value >= 0 && value < 100) show(value);
}

void radial_slider_zoom::show(float value) {
  // Value 25 fills 0.25 * 155 / 360, about 0.108 of the full circle, and the knob turns by the
  // same arc to -38.75 degrees.
  const float fill = value / 100.0f * kTravelDegrees / 360.0f;
  if (engine::ui::Image* bar = _bar.get()) bar->set_fill_amount(fill);
  if (engine::ui::RectTransform* knob = button.get()) {
    engine::Transform& t = knob->game_object().transform();
    engine::Vec3 e = t.local_euler_angles();
    e.z = -fill * 360.0f;
    t.set_local_euler_angles(e);
  }
}

void radial_slider_zoom::on_pointer_down(const engine::ui::PointerEvent&) { can_save_value = true; }

void radial_slider_zoom::start() { player_obj = world().find_with_tag("Player"); }

void radial_slider_zoom::late_update() {
  if (!can_save_value) return;
  track(world().service<engine::input::Input>());
}

engine::GameObject* radial_slider_zoom::gun_object() {
  engine::GameObject* gun = gun_.get();
  // The cached gun is searched for again once it is gone or inactive. The result may be null,
  // which callers must check; the next call then searches anew.
  if (!gun || !gun->active_in_hierarchy()) {
    gun = world().find_with_tag("gun");
    gun_ = gun;
  }
  return gun;
}

void radial_slider_zoom::track(const engine::input::Input& input) {
  // With no touches left the press is over even if no Ended or Cancelled phase was seen, so the
  // player still gets its finger back.
  if (input.touch_count() == 0) {
    release();
    return;
  }
  for (const engine::input::Touch& touch : input.touches()) {
    // Ownership goes to a touch that begins while the dial is free, so further fingers cannot take
    // over a running drag.
    if (touch.phase == TouchPhase::Began && slider_finger_id == -1) {
      slider_finger_id = touch.finger_id;
      // The zero point is where the dial was first ever touched; later presses reuse it.
      if (!touch_start) {
        start_pos_val = touch.position.y;
        touch_start = true;
      }
      if (engine::GameObject* player = player_obj.get())
        player->send_message("do_not_move", slider_finger_id, engine::SendMode::RequireReceiver);
      else
        engine::log_debug("radial_slider_zoom: no player object to hand finger ", slider_finger_id, " to");
    }
    if (touch.finger_id != slider_finger_id) continue;
    if (touch.phase == TouchPhase::Moved) {
      final_change = start_pos_val - touch.position.y;
      // A zero point on the bottom row leaves no distance to scale the drag by.
      if (start_pos_val <= 0) continue;
      // Dragging down lowers y. From a zero point of 400, a finger at 300 gives a change of 100
      // and a value of 25, and one at 0 gives 100.
      _value = final_change * 100.0f / start_pos_val;
      value_change(_value);
      if (engine::GameObject* gun = gun_object())
        gun->send_message("fov_radial_slider_value", _value, engine::SendMode::RequireReceiver);
      else
        engine::log_debug("radial_slider_zoom: no object tagged \"gun\" for the zoom value");
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
      release();
      // Released: no later touch of this frame may take the dial, or its finger would stay
      // blocked from looking with no release to come.
      return;
    }
  }
}

void radial_slider_zoom::release() {
  // Stops late_update from tracking until the next press. The zero point is kept, as touch_start
  // stays set.
  can_save_value = false;
  slider_finger_id = -1;
  if (engine::GameObject* player = player_obj.get())
    player->send_message("now_move", {}, engine::SendMode::RequireReceiver);
}

void radial_slider_zoom::reflect(engine::Reflect<radial_slider_zoom>& r) {
  r.name("radial_slider_zoom");
  r.method("value_change", &radial_slider_zoom::value_change);
  r.field("_bar", &radial_slider_zoom::_bar);
  r.field("button", &radial_slider_zoom::button);
  r.field("_value", &radial_slider_zoom::_value);
  r.field("can_save_value", &radial_slider_zoom::can_save_value);
  r.field("slider_finger_id", &radial_slider_zoom::slider_finger_id);
  r.field("start_pos_val", &radial_slider_zoom::start_pos_val);
  r.field("final_change", &radial_slider_zoom::final_change);
  r.field("touch_start", &radial_slider_zoom::touch_start);
  r.field("player_obj", &radial_slider_zoom::player_obj);
}
