#pragma once
// Drives the menus without touch: Escape (a gamepad's B or back) presses the back button
// of the topmost panel shown; the arrow keys, Tab, the d-pad and the left stick move a
// focus ring between the buttons of that panel, and Enter, Space or A press the focused
// one. The ring shows only once the keyboard or a gamepad has been used, and goes away
// at the next touch or click. The panels are the MenuPanel behaviours under its object.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class Button;
}
class MenuPanel;

class MenuNavigator : public engine::Behaviour {
 public:
  engine::ObjectRef focus_ring;  // an image, moved onto the focused button
  engine::Ref<engine::ui::Button> focused;

  void update() override;

  // What the keys do, for tests and the console.
  void back();
  void move(engine::Vec2 direction);  // zero: the next button in order (Tab)
  void press_focused();
  MenuPanel* top_panel() const;

  static void reflect(engine::Reflect<MenuNavigator>& r);

 private:
  void collect(MenuPanel& panel);
  void show_ring(bool on);

  std::vector<engine::ui::Button*> buttons_;
  float stick_repeat_ = 0;
};
