#pragma once
// The player's weapons, on the weapon holder (tagged "gun"): the guns in slot order, the
// weapon-order numbers that map a profile choice to a slot, selection with a ready time,
// the per-weapon upgrade records applied from the stored stat levels at start, and the
// scope dial's "fov_radial_slider_value" message.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "fps/weapons/weapon_inventory_properties.h"

namespace fps {

class GunUnit;
class PlayerAvatar;
class PlayerMover;
class InputMap;

class WeaponRack : public engine::Behaviour {
 public:
  engine::Ref<PlayerAvatar> avatar;
  engine::Ref<PlayerMover> mover;
  engine::Ref<InputMap> input_map;

  std::vector<engine::Ref<GunUnit>> weapons;  // slot order
  std::vector<int> weapon_order;              // "MyWeapon" n selects slot weapon_order[n]
  std::vector<WeaponInventoryProperties> inventory;  // entry 0 is not applied
  int grenade_slot = -1;   // the grenade's slot (selected with G)
  int knife_slot = -1;

  int current_weapon = 0;  // slot
  float switch_time = -10; // game time of the last selection

  GunUnit* current() const;
  GunUnit* gun(int slot) const;
  bool current_is_grenade() const;

  // Selects a slot (ignored for an unknown slot); the gun is ready after its ready time.
  void select_weapon(int slot);
  // The weapon-button operation: selects weapon number n (1-based) and makes the walker
  // re-apply its speed.
  void select_weapon_button(int n);
  void next_weapon();
  // The start-up routine: "MyWeapon" written 0 when absent, the stored stat levels
  // applied through `inventory`, and the gun at weapon_order["MyWeapon"] selected.
  void start_up();
  void apply_stat_levels();
  // Named message from the zoom dial: 0..100 sets the scope's field of view.
  void fov_radial_slider_value(float value);
  // The player holds the fire control (guns end their burst when it is let go).
  bool trigger_held() const { return trigger_held_; }

  static constexpr const char* kMyWeaponKey = "MyWeapon";

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<WeaponRack>& r);

 private:
  void select_from_input(int slot);
  void pull_trigger(GunUnit& gun);
  bool started_ = false;
  bool trigger_held_ = false;
  float dial_value_ = 0;
  bool has_dial_value_ = false;
};

}  // namespace fps
