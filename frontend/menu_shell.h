#pragma once
// A screen still to be filled (level selection, armory, upgrade, store): it shows its
// title and a way back. It returns to the panel it was opened from, told by the named
// message "set_prev_panel", or to `default_prev`.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}

class menu_shell : public engine::Behaviour {
 public:
  engine::ObjectRef prev_panel;
  engine::ObjectRef default_prev;

  void set_prev_panel(engine::GameObject* panel);
  void back_pressed();
  void on_disable() override { prev_panel = {}; }

  static void reflect(engine::Reflect<menu_shell>& r);
};
