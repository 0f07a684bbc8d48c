#pragma once
// The scope's zoom dial on the mission's touch interface. A finger that goes down on the
// dial and drags downward turns the ring and reports a zoom value from 0 (where the first
// tracked touch began) to 100 (the bottom edge of the screen) to the weapon holder. While
// a finger owns the dial the player's touch look ignores it.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/ui/pointer_event.h"

namespace engine::input {
class Input;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class radial_slider_zoom : public engine::Behaviour, public engine::ui::PointerDownHandler {
 public:
  engine::Ref<engine::ui::Image> _bar;             // the ring; its fill shows the value
  engine::Ref<engine::ui::RectTransform> button;   // the knob, turned about z
  float _value = 0;
  bool can_save_value = false;
  int slider_finger_id = -1;
  float start_pos_val = 0;  // pixels from the bottom where the first tracked touch began
  float final_change = 0;
  bool touch_start = false;
  engine::ObjectRef player_obj;

  // Shows `value` on the ring and knob without reporting it; ignored outside [0, 100).
  void value_change(float value);

  void on_pointer_down(const engine::ui::PointerEvent& e) override;
  void start() override;
  void late_update() override;

  static void reflect(engine::Reflect<radial_slider_zoom>& r);

 private:
  void track(const engine::input::Input& input);
  void release();
  void show(float value);
  engine::GameObject* gun_object();

  engine::ObjectRef gun_;
};
