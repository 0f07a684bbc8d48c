#pragma once
// The armory's weapon selection panel: pages through the weapons (one display per weapon
// number, element 0 a placeholder never shown), buys the shown weapon with coins, opens
// its upgrade page, test-fires it on the range, and confirms an owned weapon as the one
// to carry into the next mission.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class weapon_selection : public engine::Behaviour {
 public:
  int total_weapons = 3;
  int current_weapon = 0;
  static bool is_weapon_selection;
  std::vector<engine::ObjectRef> guns;                 // a display per weapon number, each with a `guns` overlay
  std::vector<engine::ObjectRef> guns_activated_blip;  // not used
  engine::ObjectRef loading_panel, level_sel_panel, store_panel, Main_menu_panel, MainMenuPanel;
  engine::ObjectRef weapon_button;  // the selection controls, hidden while an upgrade page is open
  engine::ObjectRef upgrade_panel;
  std::vector<engine::ObjectRef> upgrade_guns;  // an upgrade page per weapon number
  bool coming_from_main = false;
  engine::ObjectRef ads_obj;
  std::vector<engine::ObjectRef> GunButtons;  // a selector per weapon number; child 0 is its mark
  int level_no = 0;                           // not used
  std::vector<int> weapon_prices;             // entry n: the coins weapon n costs
  std::vector<engine::ObjectRef> equipped_marks;  // entry n: shown while weapon n is the mission's weapon
  engine::ObjectRef not_enough_coins;         // shown when a purchase is short of coins
  std::string test_scene = "assult_scene";  // the scene the test-fire loads

  void awake() override;
  void on_enable() override;

  void activate_weapon();
  void WeaponButtonPressed(int Pr_Num);
  void set_game_data_values();
  void next_weapon_btn_click(int wep_no);
  void next_weapon_btn_click_2();
  void prev_weapon_btn_click();
  // Buys the shown weapon at its price; an owned weapon costs nothing and is not bought again.
  void buy_weapon();
  // Confirms the shown weapon for the next mission: owned weapons only.
  void next_pressed();
  void back_pressed();
  void Test_Weapon(int weapon_no);
  void upgrade_weapon(int n);
  void back_of_upgrade();
  void open_store();
  void rate_us_pressed();
  void disable_all();
  void Show_Banner(int type);
  void Hide_Banner();
  void set_coming_from_main(bool from_main) { coming_from_main = from_main; }

  // The weapon number a mission starts with ("MyWeapon"; 0 is weapon 1).
  static int equipped_weapon();

  static void reflect(engine::Reflect<weapon_selection>& r);

 private:
  void show_weapon(int n);
  void sound(const char* message);
  int last_weapon() const { return static_cast<int>(guns.size()) - 1; }
};
