#pragma once
// A display-only stat bar of one weapon (the armory's weapon page): the stored level of
// "weapon_" + n + "_" + the stat word as the bar's fill. The clip-size bar also hands its
// level to the shared game data, which the mission's clip display starts from; the other
// stats leave it alone.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
}

class bar_fill : public engine::Behaviour {
 public:
  std::string inventory_name;
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;  // not used
  engine::Ref<engine::ui::Image> bar_image;
  std::string weapon_name;
  float fill_per_level = 0.2f;

  void awake() override;
  void on_enable() override;  // fill_bar
  void set_player_prefs();
  void fill_bar();

  static void reflect(engine::Reflect<bar_fill>& r);
};
