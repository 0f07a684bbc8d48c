#pragma once
// The lock overlay of one weapon in the armory: the locked face (price, BUY, the video
// unlock) while the player does not own it, the owned face (SELECT, upgrades, test-fire)
// once he does. A weapon is owned when "weapons_unlocked_" + n is stored nonzero; weapon
// 1 is always owned. The overlay follows the stored value, whoever writes it (a purchase,
// a rewarded video, the console).
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

class guns : public engine::Behaviour {
 public:
  int this_weapon_no = 1;
  engine::ObjectRef locked_obj, unlocked_obj;
  int max_upgrade_limit = 5;  // not used
  std::string weapon_string;

  void awake() override;
  void on_enable() override;  // refresh
  void update() override;     // refresh when ownership changed
  void refresh();

  // Whether the player owns weapon n: weapon 1 always, any other when its key holds a
  // nonzero value (absent: locked).
  static bool owned(int n);

  static void reflect(engine::Reflect<guns>& r);

 private:
  std::string key_;  // "weapons_unlocked_" + n, built once
  int shown_ = -1;   // 1 owned, 0 locked, -1 not drawn yet
};
