#pragma once
// A panel of the menus as the keyboard and the gamepad see it: its back button (what
// Escape, a gamepad's B or back does while it is the topmost panel shown) and a layer
// (higher is on top: dialogs over screens).
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Button;
}

class MenuPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> back_button;  // none: Escape does nothing here
  int layer = 0;

  static void reflect(engine::Reflect<MenuPanel>& r);
};
