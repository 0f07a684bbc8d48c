/*
 * Turns the weapons' JSON text into a checked catalogue and copies its entries onto guns. The text
 * passes through read_catalog, which parses the weapons first, because the selection order and the
 * inventory records refer to them by slot and are checked against their number. Optional fields
 * that are absent keep the defaults of the spec, and the range checks run on the finished spec, so
 * defaults are checked as well. The code after each check counts on fail not returning. The
 * default catalogue is loaded on first use and kept, while apply_spec overwrites a gun's settings
 * and ammunition.
 */
#include "fps/weapons/weapon_catalog.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/data_entry.h"
#include "engine/assets.h"
#include "fps/weapons/weapon_sounds.h"

namespace fps {

using nlohmann::json;

namespace {

struct KindName {
  const char* name;
  GunKind kind;
};
constexpr KindName kKinds[] = {
    {"pistol", GunKind::Pistol},           {"assault_rifle", GunKind::AssaultRifle},
    {"shotgun", GunKind::Shotgun},         {"sniper_rifle", GunKind::SniperRifle},
    {"machine_gun", GunKind::MachineGun},  {"grenade", GunKind::Grenade},
    {"knife", GunKind::Knife},
};

// Reads one JSON object field by field; every fault names the file and the entry.
class Entry : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;
  // An absent key leaves out untouched, which is how defaults survive. A value written as 12.0 is
  // refused, since the JSON library stores it as a floating-point number. The unsigned test
  // catches values too big for long long: 18446744073709551611 converts to -5, which would
  // otherwise pass the range check.
  void read(const char* key, int& out) const {
    if (const json* v = find(key)) {
      if (!v->is_number_integer()) fail(std::string(key) + " must be a whole number");
      const auto n = v->get<long long>();
      if (n < -1000000000LL || n > 1000000000LL || (v->is_number_unsigned() && n < 0))
        fail(std::string(key) + " is out of range");
      out = static_cast<int>(n);
    }
  }
  void read(const char* key, float& out) const {
    if (const json* v = find(key)) {
      out = real(*v, key);
    }
  }
  void read(const char* key, bool& out) const {
    if (const json* v = find(key)) {
      if (!v->is_boolean()) fail(std::string(key) + " must be true or false");
      out = v->get<bool>();
    }
  }
  void read(const char* key, engine::Vec3& out) const {
    if (const json* v = find(key)) {
      if (!v->is_array() || v->size() != 3) fail(std::string(key) + " must be a list of three numbers");
      for (size_t i = 0; i < 3; ++i) {
        // Checked here although real tests it too, so that the message speaks of the whole list
        // and not of a single number.
        if (!(*v)[i].is_number()) fail(std::string(key) + " must be a list of three numbers");
        out[static_cast<int>(i)] = real((*v)[i], key);
      }
    }
  }
  void read(const char* key, std::vector<int>& out, int minimum) const {
    if (const json* v = find(key)) {
      if (!v->is_array()) fail(std::string(key) + " must be a list of whole numbers");
      // A list in the file replaces the default list instead of adding to it, and an empty one
      // leaves out empty.
      out.clear();
      for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        if (!e.is_number_integer()) fail(std::string(key) + " entry " + std::to_string(i) + " must be a whole number");
        const auto n = e.get<long long>();
        if (n < minimum || n > 1000000000LL)
          fail(std::string(key) + " entry " + std::to_string(i) + " must be at least " + std::to_string(minimum));
        out.push_back(static_cast<int>(n));
      }
    }
  }

  // A number a float holds: past that the conversion has no value (and 1e300 is no stat).
  float real(const json& v, const char* key) const {
    if (!v.is_number()) fail(std::string(key) + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) fail(std::string(key) + " is out of range");
    return static_cast<float>(d);
  }

  // These checks are written as a negated comparison so that NaN, which compares false with
  // everything, fails them too.
  void positive(const char* key, float v) const {
    if (!(v > 0)) fail(std::string(key) + " must be positive");
  }
  void not_negative(const char* key, float v) const {
    if (!(v >= 0)) fail(std::string(key) + " must not be negative");
  }
  void within(const char* key, float v, float lo, float hi) const {
    if (!(v >= lo && v <= hi))
      fail(std::string(key) + " must be between " + number(lo) + " and " + number(hi));
  }

 private:
  // A stream prints 45 as "45", where std::to_string would give "45.000000" in the message.
  static std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
};

WeaponSpec parse_weapon(const json& value, const std::string& where) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object");
  // The list holds the same keys that are read below, so a new field has to be added in both
  // places.
  e.only({"name", "kind", "bullets_per_clip", "ammo", "max_ammo", "reload_time", "automatic", "fire_rate",
          "projectile_count", "spread", "zoom_spread", "range", "damage", "head_multiplier", "limb_multiplier",
          "force", "blast_radius", "throw_speed", "fuse_time", "recoil", "silent", "weight", "ready_time",
          "melee_swing_delay", "zoom_fov", "has_scope", "scope_fov_min", "scope_fov_max",
          "zoom_in_third_person_as_first", "hip_position", "aim_position"});
  WeaponSpec s;
  const json& name = e.required("name");
  if (!name.is_string() || name.get<std::string>().empty()) e.fail("name must be a non-empty text");
  s.name = name.get<std::string>();
  const json& kind = e.required("kind");
  if (!kind.is_string()) e.fail("kind must be a text");
  bool known = false;
  // The name must match exactly, capitals included: "shotgun" is found, "Shotgun" is refused.
  for (const KindName& k : kKinds)
    if (kind.get<std::string>() == k.name) {
      s.kind = k.kind;
      known = true;
    }
  if (!known) e.fail("unknown kind \"" + kind.get<std::string>() + "\"");

  e.read("bullets_per_clip", s.bullets_per_clip);
  e.read("ammo", s.ammo);
  e.read("max_ammo", s.max_ammo);
  e.read("reload_time", s.reload_time);
  e.read("automatic", s.automatic);
  e.read("fire_rate", s.fire_rate);
  e.read("projectile_count", s.projectile_count);
  e.read("spread", s.spread);
  e.read("zoom_spread", s.zoom_spread);
  e.read("range", s.range);
  e.read("damage", s.damage);
  e.read("head_multiplier", s.head_multiplier);
  e.read("limb_multiplier", s.limb_multiplier);
  e.read("force", s.force);
  e.read("blast_radius", s.blast_radius);
  e.read("throw_speed", s.throw_speed);
  e.read("fuse_time", s.fuse_time);
  e.read("recoil", s.recoil);
  e.read("silent", s.silent);
  e.read("weight", s.weight);
  e.read("ready_time", s.ready_time);
  e.read("melee_swing_delay", s.melee_swing_delay);
  e.read("zoom_fov", s.zoom_fov);
  e.read("has_scope", s.has_scope);
  e.read("scope_fov_min", s.scope_fov_min);
  e.read("scope_fov_max", s.scope_fov_max);
  e.read("zoom_in_third_person_as_first", s.zoom_in_third_person_as_first);
  e.read("hip_position", s.hip_position);
  e.read("aim_position", s.aim_position);

  // Grenades count in `ammo` and knives need none, so only firearms need a clip.
  const bool firearm = s.kind != GunKind::Grenade && s.kind != GunKind::Knife;
  // A clip of 0 is refused for a pistol but accepted for a grenade or knife; the next check turns
  // away a negative clip for those two as well.
  if (firearm && s.bullets_per_clip < 1) e.fail("bullets_per_clip must be at least 1");
  if (s.bullets_per_clip < 0) e.fail("bullets_per_clip must not be negative");
  if (s.ammo < 0) e.fail("ammo must not be negative");
  // Both values may come from the file or from the defaults, so an entry that raises ammo above
  // the default max_ammo must give max_ammo too. Equal values pass.
  if (s.max_ammo < s.ammo) e.fail("max_ammo must not be below ammo");
  e.not_negative("reload_time", s.reload_time);
  e.positive("fire_rate", s.fire_rate);
  if (s.projectile_count < 1) e.fail("projectile_count must be at least 1");
  e.within("spread", s.spread, 0, 45);
  e.within("zoom_spread", s.zoom_spread, 0, 45);
  e.positive("range", s.range);
  e.not_negative("damage", s.damage);
  e.not_negative("head_multiplier", s.head_multiplier);
  e.not_negative("limb_multiplier", s.limb_multiplier);
  e.not_negative("force", s.force);
  // Checked for each kind, so a pistol that leaves blast_radius out relies on the default being
  // positive.
  e.positive("blast_radius", s.blast_radius);
  e.not_negative("throw_speed", s.throw_speed);
  e.not_negative("fuse_time", s.fuse_time);
  e.not_negative("recoil", s.recoil);
  // The weight is a percentage taken off the walking speed, so 100 would leave the player no speed
  // at all.
  if (!(s.weight >= 0 && s.weight < 100)) e.fail("weight must be at least 0 and below 100");
  e.not_negative("ready_time", s.ready_time);
  e.not_negative("melee_swing_delay", s.melee_swing_delay);
  e.within("zoom_fov", s.zoom_fov, 1, 179);
  e.within("scope_fov_min", s.scope_fov_min, 1, 179);
  e.within("scope_fov_max", s.scope_fov_max, 1, 179);
  if (s.scope_fov_min > s.scope_fov_max) e.fail("scope_fov_min must not exceed scope_fov_max");
  return s;
}

WeaponInventoryProperties parse_record(const json& value, const std::string& where, size_t weapon_count) {
  Entry e(value, where);
  if (!value.is_object()) e.fail("must be an object");
  e.only({"WeaponNumber", "ClipSize", "DamageList", "AmmoList"});
  WeaponInventoryProperties r;
  e.read("WeaponNumber", r.WeaponNumber);
  // A record without a WeaponNumber has its default checked here as well. With 7 weapons the slots
  // are 0 to 6; read_catalog has already refused an empty weapon list, so the count minus 1 in the
  // message cannot wrap round.
  if (r.WeaponNumber < 0 || r.WeaponNumber >= static_cast<int>(weapon_count))
    e.fail("WeaponNumber " + std::to_string(r.WeaponNumber) + " is not a weapon slot (0 to " +
           std::to_string(weapon_count - 1) + ")");
  // Clip sizes start at 1, while damage and ammo entries may be 0.
  e.read("ClipSize", r.ClipSize, 1);
  e.read("DamageList", r.DamageList, 0);
  e.read("AmmoList", r.AmmoList, 0);
  return r;
}

}  // namespace

// Gives the first slot of that kind: with shotguns in slots 2 and 5 the answer is 2. Callers must
// be ready for -1 when the catalogue has none.
int WeaponCatalog::slot_of(GunKind kind) const {
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i].kind == kind) return static_cast<int>(i);
  return -1;
}

namespace {

WeaponCatalog read_catalog(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Entry top(root, source_name);
  if (!root.is_object()) top.fail("must hold an object with \"weapons\", \"weapon_order\" and \"inventory\"");
  top.only({"weapons", "weapon_order", "inventory"});

  WeaponCatalog catalog;
  const json& weapons = top.required("weapons");
  if (!weapons.is_array() || weapons.empty()) top.fail("weapons must be a non-empty list");
  for (size_t i = 0; i < weapons.size(); ++i)
    catalog.weapons.push_back(parse_weapon(weapons[i], source_name + ": weapon " + std::to_string(i)));

  const json& order = top.required("weapon_order");
  if (!order.is_array() || order.empty()) top.fail("weapon_order must be a non-empty list");
  // Each entry is a slot index, not a weapon name, and has to exist in the list parsed above. A
  // number too big for long long turns negative in the conversion and is refused with the rest.
  for (size_t i = 0; i < order.size(); ++i) {
    const json& slot = order[i];
    const std::string where = "weapon_order entry " + std::to_string(i);
    if (!slot.is_number_integer()) top.fail(where + " must be a whole number");
    const auto n = slot.get<long long>();
    if (n < 0 || n >= static_cast<long long>(catalog.weapons.size()))
      top.fail(where + ": slot " + std::to_string(n) + " holds no weapon");
    catalog.weapon_order.push_back(static_cast<int>(n));
  }

  const json& inventory = top.required("inventory");
  // Unlike the weapons and their order, the inventory may be empty, but its key must be there.
  if (!inventory.is_array()) top.fail("inventory must be a list");
  for (size_t i = 0; i < inventory.size(); ++i)
    catalog.inventory.push_back(
        parse_record(inventory[i], source_name + ": inventory " + std::to_string(i), catalog.weapons.size()));
  return catalog;
}

}  // namespace

WeaponCatalog parse_weapon_catalog(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] { return read_catalog(json_text, source_name); });
}

// The path serves both to read the file and to name it in fault messages.
WeaponCatalog load_weapon_catalog(const std::string& path) {
  return parse_weapon_catalog(engine::read_text_file(path), path);
}

// The file is read on the first call and the result is shared from then on, so later edits to
// weapons.json go unnoticed until the program restarts. If loading throws, the static stays
// uninitialised and the next call tries again.
const WeaponCatalog& default_weapon_catalog() {
  static const WeaponCatalog catalog = load_weapon_catalog(engine::asset_path("weapons.json"));
  return catalog;
}

void apply_spec(const WeaponSpec& spec, GunUnit& gun) {
  // A gun still sounding like its old kind takes the new kind's sounds; chosen ones stay.
  const GunSounds& was = gun_sounds(gun.kind);
  // Both sets of sounds are looked up before gun.kind is overwritten below; afterwards the old
  // kind would be lost and its sounds could not be told from chosen ones.
  const GunSounds& now = gun_sounds(spec.kind);
  if (!gun.fire_sound || gun.fire_sound == was.fire) gun.fire_sound = now.fire;
  if (!gun.reload_sound || gun.reload_sound == was.reload) gun.reload_sound = now.reload;
  if (!gun.empty_sound || gun.empty_sound == was.empty) gun.empty_sound = now.empty;
  gun.display_name = spec.name;
  gun.kind = spec.kind;
  gun.bullets_per_clip = spec.bullets_per_clip;
  // The clip size sets three fields, so the gun comes out fully loaded: a spec of 12 gives a clip
  // of 12, a reload of 12 and 12 rounds left. Applying a spec to a gun in use therefore refills
  // it, and resets its spare rounds too. Timers and a reload in progress are not touched.
  gun.bullets_to_reload = spec.bullets_per_clip;
  gun.bullets_left = spec.bullets_per_clip;
  gun.ammo = spec.ammo;
  gun.max_ammo = spec.max_ammo;
  gun.reload_time = spec.reload_time;
  gun.automatic = spec.automatic;
  gun.fire_rate = spec.fire_rate;
  gun.projectile_count = spec.projectile_count;
  gun.spread = spec.spread;
  gun.zoom_spread = spec.zoom_spread;
  gun.range = spec.range;
  gun.damage = spec.damage;
  gun.head_multiplier = spec.head_multiplier;
  gun.limb_multiplier = spec.limb_multiplier;
  gun.force = spec.force;
  gun.blast_radius = spec.blast_radius;
  gun.throw_speed = spec.throw_speed;
  gun.fuse_time = spec.fuse_time;
  gun.recoil = spec.recoil;
  gun.silent = spec.silent;
  gun.weight = spec.weight;
  gun.ready_time = spec.ready_time;
  gun.melee_swing_delay = spec.melee_swing_delay;
  gun.zoom_fov = spec.zoom_fov;
  gun.has_scope = spec.has_scope;
  gun.scope_fov_min = spec.scope_fov_min;
  gun.scope_fov_max = spec.scope_fov_max;
  gun.zoom_in_third_person_as_first = spec.zoom_in_third_person_as_first;
  gun.hip_position = spec.hip_position;
  gun.aim_position = spec.aim_position;
}

}  // namespace fps
