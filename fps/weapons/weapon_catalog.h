#pragma once
// The weapon stats of the game, from a data file (assets/weapons.json): one entry per gun
// with its kind, ammunition, firing, handling and sight values, the weapon-order numbers
// and the upgrade lists. A bad file gives a clear error naming the file and the entry.
#include <string>
#include <vector>

#include "engine/math.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_inventory_properties.h"

namespace fps {

struct WeaponSpec {
  std::string name;
  GunKind kind = GunKind::Pistol;
  int bullets_per_clip = 12;
  int ammo = 60;
  int max_ammo = 240;
  float reload_time = 1.4f;
  bool automatic = false;
  float fire_rate = 0.25f;
  int projectile_count = 1;
  float spread = 0.8f;
  float zoom_spread = 0.1f;
  float range = 500;
  float damage = 20;
  float head_multiplier = 2.5f;
  float limb_multiplier = 0.7f;
  float force = 3;
  float blast_radius = 7;   // grenade
  float throw_speed = 16;   // grenade
  float fuse_time = 2.5f;   // grenade
  float recoil = 1;
  bool silent = false;
  float weight = 10;
  float ready_time = 0.5f;
  float melee_swing_delay = 0;
  float zoom_fov = 45;
  bool has_scope = false;
  float scope_fov_min = 8;
  float scope_fov_max = 30;
  bool zoom_in_third_person_as_first = false;
  engine::Vec3 hip_position{0.0f};
  engine::Vec3 aim_position{0.0f};
};

struct WeaponCatalog {
  std::vector<WeaponSpec> weapons;                   // rack slot order
  std::vector<int> weapon_order;                     // "MyWeapon" index -> slot
  std::vector<WeaponInventoryProperties> inventory;  // upgrade records; entry 0 unused

  // The first slot holding a weapon of `kind`, or -1.
  int slot_of(GunKind kind) const;
};

// Throws std::runtime_error with the file name and the fault.
WeaponCatalog load_weapon_catalog(const std::string& path);
WeaponCatalog parse_weapon_catalog(const std::string& json_text, const std::string& source_name);
// The catalogue shipped in assets/ (found next to the program or from the source tree).
const WeaponCatalog& default_weapon_catalog();

// Copies a spec onto a gun (clip full).
void apply_spec(const WeaponSpec& spec, GunUnit& gun);

}  // namespace fps
