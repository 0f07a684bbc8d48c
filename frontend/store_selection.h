#pragma once
// The store panel of the menu and the mission: tabs for medic kits (1), air strikes (2)
// and armour (3), a buy button per pack carrying its purchase_meta, the balance and the
// counts, BACK and PLAY, and a not-enough-coins message.
//
// In a mission (an object tagged "Player" exists) the panel pauses the game while it is
// shown: it keeps the time scale it found when it opened and puts that one back when it
// closes, so a store opened over the pause panel leaves the game paused; over an ended
// mission it leaves the time scale alone. The tab asked for is normalised at every entry
// (anything but 1, 2 or 3 is 1). A purchase reads the balance afresh and stores balance
// and goods together (frontend/store_purchase.h); armour already on is not sold again.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "frontend/store_purchase.h"

namespace engine {
class GameObject;
}

class store_selection : public engine::Behaviour {
 public:
  static constexpr int kMedicTab = 1, kAirStrikeTab = 2, kArmourTab = 3;

  engine::ObjectRef MainMenuPanel, LevelSelectionPanel, WeaponSelectionPanel;
  engine::ObjectRef loading_panel;
  bool is_game_play = false;
  int total_coins = 0, total_medi_pack = 0, total_air_strike_pack = 0;
  // The tabs' pages by tab number; entry 0 is unused. An unset page is no tab.
  std::vector<engine::ObjectRef> active_panel;
  // The tab buttons' highlight marks, by tab number like active_panel.
  std::vector<engine::ObjectRef> tab_marks;
  engine::ObjectRef prev_panel, prev_panel_for_header;
  engine::ObjectRef ads_obj;
  engine::ObjectRef not_enough_message;  // shown when a pack costs more than the balance
  engine::ObjectRef armour_offer;        // the armour's buy button: hidden while armour is on
  engine::ObjectRef armour_owned;        // shown while armour is on
  int active_panel_no = 1;
  int CurrentPanelsOpened = 0;
  std::string mission_scene = "1";

  void start() override;
  void on_enable() override;
  void on_disable() override;

  void get_count_of_items();
  void MedicPressed();
  void AirStrikePressed();
  void ArmourPressed();
  void next_weapon_btn_click();
  void prev_weapon_btn_click();
  void open_store_panel_no(int temp);
  // Reached as the named message "set_active_panel_no": the tab to open with.
  void set_active_panel_no(int tab);
  void buy_medic_pack(engine::GameObject* obj_clicked);
  void buy_air_strike_pack(engine::GameObject* obj_clicked);
  void buy_armour_pack(engine::GameObject* obj_clicked);
  void close_message();
  void play_btn_pressed();
  void back_pressed();
  void set_prev_panel(engine::GameObject* obj);
  void prev_panel_rec(engine::GameObject* obj);
  void Show_Banner(int type);
  void Hide_Banner();
  // Opens the store on `tab` in place of `from`, which BACK shows again.
  void open_from(engine::GameObject* from, int tab);

  // The tab number a request stands for: 1, 2 or 3, anything else 1.
  static int normalised_tab(int tab);
  bool paused_by_store() const { return paused_; }

  static void reflect(engine::Reflect<store_selection>& r);

 private:
  void enter();
  void show_tab();
  bool mission_ended() const;
  void buy_pack(engine::GameObject* obj_clicked, const char* count_key);
  void after_purchase(frontend::Purchase result);
  void send_to_camera(const char* message, bool require_receiver = false);
  void show(const engine::ObjectRef& o, bool on);

  bool paused_ = false;
  float time_scale_found_ = 1;
};
