#pragma once
// One upgradable stat of one weapon in the armory: its level bar, the price of the next
// level and the upgrade button. The level is stored under "weapon_" + n + "_" + the stat
// word; an upgrade raises it by one up to `final_value`, paid in coins at the price of
// the level reached. At the highest level the button goes and the price reads "UPGRADED"
// in the player's language.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class inventory : public engine::Behaviour {
 public:
  std::string inventory_name;  // "clipsize", "damage" or "stability"
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  engine::Ref<engine::ui::Text> upgrade_price_text;
  engine::ObjectRef upgrade_btn;
  engine::Ref<engine::ui::Image> bar_image;
  std::vector<int> upgrade_prices;  // entry L: the price of reaching level L
  int perccentage_no = 0;
  int Counter = 0;
  bool start_effect = false;
  std::string weapon_name;
  int next_invent_no = 0;
  float fill_per_level = 0.05f;  // the bar's fill per level
  engine::ObjectRef price_icon;  // the coin beside the price; hidden at the highest level
  engine::Ref<engine::ui::Text> level_text;  // "level / final"; optional

  void awake() override;
  void on_enable() override;
  void set_player_prefs();
  void fill_bar();
  // Upgrades one level when the stat is below its highest level, the next level has a
  // price and the balance covers it; anything else changes nothing.
  void upgrade_pressed();
  void show_total_coins();

  int level() const;
  // The price of the next level, or -1 when there is none to buy.
  int next_price() const;

  static void reflect(engine::Reflect<inventory>& r);

 private:
  void sound(const char* message);
};
