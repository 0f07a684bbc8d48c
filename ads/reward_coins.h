#pragma once
// The coin reward's panel: it takes the place of the menu panel that was showing and
// gives it back when the player confirms.
#include "engine/behaviour.h"
#include "engine/handle.h"

class reward_coins : public engine::Behaviour {
 public:
  engine::ObjectRef main_menu_panel;
  engine::ObjectRef setting_menu_panel;
  engine::ObjectRef level_selection_panel;
  engine::ObjectRef character_Selection;
  engine::ObjectRef prev_panel;

  void on_enable() override;
  void set_prev_panel(engine::ObjectRef prev) { prev_panel = prev; }
  void ok_pressed();

  static void reflect(engine::Reflect<reward_coins>& r);
};
