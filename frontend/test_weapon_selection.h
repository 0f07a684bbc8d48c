#pragma once
// A developer's screen for the armory: it logs the selected weapon and its levels, and
// draws three buttons at the left edge (show the selection menu, load the previous and
// the next test scene), unless the weapon selection says it is in use.
#include "engine/behaviour.h"
#include "engine/handle.h"

class test_weapon_selection : public engine::Behaviour {
 public:
  engine::ObjectRef weapon_sel_menu;

  void start() override;
  void on_gui() override;

  static void reflect(engine::Reflect<test_weapon_selection>& r);
};
