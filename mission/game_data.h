#pragma once
// The one persistent object that carries the selected weapon's levels between scenes.
#include "mission/singleton.h"

class game_data : public Singleton<game_data> {
 public:
  int ist_clip_size = 1;
  int ist_damage = 1;
  int zoom = 1;

  // "weapon_sel_1", written 1 first when absent.
  int ist_weapon_no() const;
  void set_ist_weapon_no(int value);

  static game_data* Instance() { return mInstance(); }
  static void set_Instance(game_data* value) { set_mInstance(value); }

  static void reflect(engine::Reflect<game_data>& r);
};
