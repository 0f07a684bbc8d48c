#pragma once
// The test-fire on the range ("assult_scene"): puts the weapon the armory chose
// ("test_weapon_no", an armory weapon number) in the player's hands, and takes the player
// back to the main menu through the loading screen. The mission's weapon ("MyWeapon") is
// left as it is.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace fps {
class WeaponRack;
}

namespace scenes {

class TestFire : public engine::Behaviour {
 public:
  engine::Ref<fps::WeaponRack> rack;
  engine::ObjectRef loading_panel;
  std::string menu_scene = "main_menu";
  int weapon_no = 1;  // the armory weapon in hand

  void start() override;
  // The rack slot of armory weapon n through the rack's weapon order; -1 when it has none.
  int slot_of(int n) const;
  void back_to_menu();

  static void reflect(engine::Reflect<TestFire>& r);
};

}  // namespace scenes
