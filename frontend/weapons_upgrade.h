#pragma once
// The stand-alone upgrade panel: the upgrade page of the weapon last shown in the armory
// (`GameManager::weapon_upgrade_no`), and a way back to the weapon selection.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class weapons_upgrade : public engine::Behaviour {
 public:
  int current_weapon = 0;
  std::vector<engine::ObjectRef> guns;  // an upgrade page per index, the placeholder 0 included
  engine::ObjectRef weapons_selection_panel;
  static bool is_weapon_selection;  // not used

  void on_enable() override;
  void back_pressed();
  void show_total_coins();

  static void reflect(engine::Reflect<weapons_upgrade>& r);
};
