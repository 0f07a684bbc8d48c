#pragma once
// A virtual stick: a finger that goes down inside its rectangle owns it until it lifts;
// the knob follows the finger within the movement range and the offset feeds two named
// input axes ("Horizontal" and "Vertical" by default). Releasing re-centres it.
#include <string>

#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class OnScreenJoystick : public Behaviour, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  Ref<RectTransform> knob;
  float movement_range = 0;  // canvas units; 0 means half the smaller side of the rectangle
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";

  Vec2 value() const { return value_; }  // each component in [-1, 1], length at most 1
  int finger() const { return finger_; }  // -1 when free

  void on_disable() override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;
  bool drag_immediately() const override { return true; }
  static void reflect(Reflect<OnScreenJoystick>& r);

 private:
  void follow(Vec2 screen_point);
  void release();
  void publish();

  int finger_ = -1;
  Vec2 value_{0.0f};
};

}  // namespace engine::ui
