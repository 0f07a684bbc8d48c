#pragma once
// A touch button that holds a named input button ("Fire1", "Jump"...) while the finger
// that pressed it stays down; other fingers may work other controls meanwhile.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class OnScreenButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  std::string button_name = "Fire1";
  Ref<Graphic> target_graphic;  // the object's own graphic when empty
  Color pressed_tint{0.7f, 0.7f, 0.7f, 1.0f};

  bool pressed() const { return finger_ >= 0; }
  int finger() const { return finger_; }

  void awake() override;
  void on_disable() override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  static void reflect(Reflect<OnScreenButton>& r);

 private:
  void set_held(bool held);
  int finger_ = -1;
};

}  // namespace engine::ui
