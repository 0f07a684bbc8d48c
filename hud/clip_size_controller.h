#pragma once
// The armory's clip-size upgrade widget of one weapon: level pips and an upgrade button
// with the price of the next level.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class clip_size_controller : public engine::Behaviour {
 public:
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  engine::Ref<engine::ui::Text> upgrade_price_text;
  engine::ObjectRef upgrade_btn;
  std::vector<engine::ObjectRef> blips;  // entry 0 is never changed
  std::vector<int> upgrade_prices;       // by level
  std::string weapon_name;

  void awake() override;
  void on_enable() override;  // activate_blips
  void activate_blips();

  static void reflect(engine::Reflect<clip_size_controller>& r);
};
