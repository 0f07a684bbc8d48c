/*
 * Checks how weapon catalog text becomes gun specs, firing order and armory records, and which
 * message each malformed file gives. Most tests build their text from a small valid catalog with
 * one piece altered, and the parser reports failure by throwing a runtime_error. The last test
 * reads the catalog the game ships with and holds its balance and cross-references in place, so
 * editing that data can fail here without any code change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets.h"
#include "fps/weapons/weapon_catalog.h"
#include "fps/weapons/weapon_sounds.h"

using fps::GunKind;
using fps::WeaponCatalog;

namespace {

// A valid two-gun file; each case below spoils one thing.
std::string file(const std::string& first_gun_extra = "", const std::string& tail = "") {
  // first_gun_extra lands inside the first gun and tail replaces everything after the weapons
  // list, so both must begin with a comma. An extra may repeat a key already there: ",
  // \"fire_rate\": 0" follows the 0.2, and the cases below rely on the later value winning.
  return R"({
    "weapons": [
      {"name": "P", "kind": "pistol", "fire_rate": 0.2)" +
         first_gun_extra + R"(},
      {"name": "R", "kind": "assault_rifle", "automatic": true, "bullets_per_clip": 30}
    ])" +
         (tail.empty() ? std::string(R"(,
    "weapon_order": [0, 0, 1],
    "inventory": [{}, {"WeaponNumber": 1, "ClipSize": [30, 35], "DamageList": [18, 20], "AmmoList": [90, 120]}])")
                       : tail) +
         "}";
}

// Gives the parser's message, or an empty string if the text was accepted. Other exception types
// are not caught and fail the test.
std::string error_of(const std::string& text) {
  try {
    fps::parse_weapon_catalog(text, "assets/weapons.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(WeaponCatalog, ParsesEveryField) {
  WeaponCatalog c = fps::parse_weapon_catalog(
      file(R"(, "bullets_per_clip": 7, "ammo": 21, "max_ammo": 70, "reload_time": 1.1, "projectile_count": 2,
            "spread": 1.5, "zoom_spread": 0.2, "range": 80, "damage": 33, "head_multiplier": 3, "limb_multiplier": 0.5,
            "force": 6, "recoil": 2.5, "silent": true, "weight": 12.5, "ready_time": 0.3, "zoom_fov": 40,
            "has_scope": true, "scope_fov_min": 5, "scope_fov_max": 25, "zoom_in_third_person_as_first": true,
            "hip_position": [0.1, -0.2, 0.3], "aim_position": [0, -0.1, 0.25], "_note": "comments are skipped")"),
      "test");
  // A hard stop, since the lines below index both guns.
  ASSERT_EQ(c.weapons.size(), 2u);
  const fps::WeaponSpec& p = c.weapons[0];
  EXPECT_EQ(p.name, "P");
  EXPECT_EQ(p.kind, GunKind::Pistol);
  EXPECT_EQ(p.bullets_per_clip, 7);
  EXPECT_EQ(p.ammo, 21);
  EXPECT_EQ(p.projectile_count, 2);
  EXPECT_FLOAT_EQ(p.damage, 33);
  EXPECT_TRUE(p.silent);
  EXPECT_TRUE(p.has_scope);
  EXPECT_TRUE(p.zoom_in_third_person_as_first);
  EXPECT_FLOAT_EQ(p.hip_position.y, -0.2f);
  EXPECT_EQ(c.weapons[1].kind, GunKind::AssaultRifle);
  EXPECT_TRUE(c.weapons[1].automatic);
  // Two entries may name the same slot: order entries 0 and 1 both give slot 0.
  EXPECT_EQ(c.weapon_order, (std::vector<int>{0, 0, 1}));
  ASSERT_EQ(c.inventory.size(), 2u);
  EXPECT_EQ(c.inventory[1].WeaponNumber, 1);
  EXPECT_EQ(c.inventory[1].ClipSize, (std::vector<int>{30, 35}));
  EXPECT_EQ(c.inventory[1].AmmoList, (std::vector<int>{90, 120}));

  fps::GunUnit gun;
  // Starts as another kind, so the checks below can tell an applied spec from values left as they
  // were.
  gun.kind = GunKind::Shotgun;
  fps::apply_spec(p, gun);
  EXPECT_EQ(gun.kind, GunKind::Pistol);
  EXPECT_EQ(gun.fire_sound, fps::gun_sounds(GunKind::Pistol).fire);  // sounds follow the kind
  EXPECT_NE(gun.fire_sound, fps::gun_sounds(GunKind::Shotgun).fire);
  EXPECT_EQ(gun.display_name, "P");
  // The spec has no field for loaded rounds; both counters are filled from bullets_per_clip, so a
  // gun starts with a full clip.
  EXPECT_EQ(gun.bullets_left, 7);
  EXPECT_EQ(gun.bullets_to_reload, 7);
  EXPECT_FLOAT_EQ(gun.scope_fov_min, 5);
  EXPECT_FLOAT_EQ(gun.aim_position.z, 0.25f);
}

TEST(WeaponCatalog, FaultsNameTheFileAndTheEntry) {
  // Each message is a part of the expected error, so some leave out the file name. Some cases hit
  // a rule between two fields by setting only one: ammo 300 fails because the first gun's max_ammo
  // is left at a default below that. Slot limits come from the two guns in the text, which makes 2
  // the first bad slot.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"{ not json", "assets/weapons.json: not valid JSON"},
      {"[1, 2]", "assets/weapons.json: must hold an object"},
      {R"({"weapon_order": [0], "inventory": []})", "assets/weapons.json: weapons is missing"},
      {R"({"weapons": [], "weapon_order": [0], "inventory": []})", "assets/weapons.json: weapons must be a non-empty list"},
      {file(R"(, "bonus": 1)"), "assets/weapons.json: weapon 0: unknown field \"bonus\""},
      {file("", R"(, "weapon_order": [0], "inventory": [], "extra": 1)"), "assets/weapons.json: unknown field \"extra\""},
      {file(", \"fire_rate\": 0"), "assets/weapons.json: weapon 0: fire_rate must be positive"},
      {file(", \"fire_rate\": -1"), "assets/weapons.json: weapon 0: fire_rate must be positive"},
      {file(", \"kind\": \"laser\""), "assets/weapons.json: weapon 0: unknown kind \"laser\""},
      {file(", \"name\": \"\""), "assets/weapons.json: weapon 0: name must be a non-empty text"},
      {file(", \"bullets_per_clip\": 2.5"), "weapon 0: bullets_per_clip must be a whole number"},
      {file(", \"bullets_per_clip\": 0"), "weapon 0: bullets_per_clip must be at least 1"},
      {file(", \"damage\": \"lots\""), "weapon 0: damage must be a number"},
      // Numbers no float or int holds: refused, not converted into infinity or a wrapped value.
      {file(", \"reload_time\": 1e300"), "weapon 0: reload_time is out of range"},
      {file(", \"hip_position\": [0, 1e39, 0]"), "weapon 0: hip_position is out of range"},
      {file(", \"bullets_per_clip\": 18446744073709551615"), "weapon 0: bullets_per_clip is out of range"},
      {"", "assets/weapons.json: is empty"},
      {file(", \"automatic\": 1"), "weapon 0: automatic must be true or false"},
      {file(", \"weight\": 100"), "weapon 0: weight must be at least 0 and below 100"},
      {file(", \"spread\": -1"), "weapon 0: spread must be between 0 and 45"},
      {file(", \"projectile_count\": 0"), "weapon 0: projectile_count must be at least 1"},
      {file(", \"ammo\": 300"), "weapon 0: max_ammo must not be below ammo"},
      {file(", \"scope_fov_min\": 40, \"scope_fov_max\": 20"), "weapon 0: scope_fov_min must not exceed scope_fov_max"},
      {file(", \"hip_position\": [1, 2]"), "weapon 0: hip_position must be a list of three numbers"},
      {file("", R"(, "weapon_order": [0, 2], "inventory": [])"), "weapon_order entry 1: slot 2 holds no weapon"},
      {file("", R"(, "weapon_order": [], "inventory": [])"), "weapon_order must be a non-empty list"},
      {file("", R"(, "weapon_order": [0])"), "assets/weapons.json: inventory is missing"},
      {file("", R"(, "weapon_order": [0], "inventory": [{}, {"WeaponNumber": 2}])"),
       "assets/weapons.json: inventory 1: WeaponNumber 2 is not a weapon slot (0 to 1)"},
      {file("", R"(, "weapon_order": [0], "inventory": [{}, {"ClipSize": [10, 0]}])"),
       "inventory 1: ClipSize entry 1 must be at least 1"},
      {file("", R"(, "weapon_order": [0], "inventory": [{}, {"AmmoList": [-5]}])"),
       "inventory 1: AmmoList entry 0 must be at least 0"},
      {file("", R"(, "weapon_order": [0], "inventory": [{"Clips": []}])"), "inventory 0: unknown field \"Clips\""},
  };
  for (const Case& c : cases) {
    const std::string error = error_of(c.text);
    // A text that parses by mistake yields an empty error, in which no message can be found, so
    // the case fails and does not pass silently.
    EXPECT_NE(error.find(c.message), std::string::npos) << "wanted: " << c.message << "\ngot: " << error;
  }
  // A grenade counts in spare ammunition and a knife needs none: no clip required.
  EXPECT_EQ(error_of(file(", \"kind\": \"grenade\", \"bullets_per_clip\": 0")), "");
}

TEST(WeaponCatalog, MissingFileIsNamed) {
  const std::string path = engine::asset_path("no_such_weapons.json");
  try {
    fps::load_weapon_catalog(path);
    // Reached only if loading returned normally.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // Compared whole: the full path as it was passed in, then the system's own text for a file
    // that does not exist.
    EXPECT_EQ(std::string(e.what()), path + ": cannot be read: No such file or directory");
  }
}

TEST(WeaponCatalog, ShippedGunsFeelDifferent) {
  const WeaponCatalog& c = fps::default_weapon_catalog();
  // Equal addresses show that both calls return the same object and not a fresh parse.
  EXPECT_EQ(&c, &fps::default_weapon_catalog());  // read once
  const GunKind kinds[] = {GunKind::Pistol,      GunKind::AssaultRifle, GunKind::Shotgun, GunKind::SniperRifle,
                           GunKind::MachineGun,  GunKind::Grenade,      GunKind::Knife};
  ASSERT_EQ(c.weapons.size(), 7u);
  // The position in the list is the slot number, which weapon_order, the inventory and the names
  // below all build on. Reordering the guns in the data breaks them together.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(c.weapons[i].kind, kinds[i]) << i;
  const auto& pistol = c.weapons[0];
  const auto& rifle = c.weapons[1];
  const auto& shotgun = c.weapons[2];
  const auto& sniper = c.weapons[3];
  const auto& mg = c.weapons[4];
  EXPECT_FALSE(pistol.automatic);
  EXPECT_TRUE(rifle.automatic);
  EXPECT_TRUE(mg.automatic);
  EXPECT_FALSE(shotgun.automatic);
  EXPECT_FALSE(sniper.automatic);
  EXPECT_EQ(shotgun.projectile_count, 8);
  EXPECT_TRUE(sniper.has_scope);
  EXPECT_TRUE(sniper.zoom_in_third_person_as_first);
  // Only the sniper among the five firearms has a scope.
  for (const auto* gun : {&pistol, &rifle, &shotgun, &mg}) EXPECT_FALSE(gun->has_scope) << gun->name;
  EXPECT_LT(pistol.weight, rifle.weight);
  EXPECT_LT(rifle.weight, mg.weight);
  EXPECT_LT(pistol.spread, rifle.spread);
  EXPECT_GT(shotgun.spread, mg.spread);
  EXPECT_GT(mg.bullets_per_clip, rifle.bullets_per_clip);
  // These compare guns with each other and not with fixed numbers, so values can be tuned as long
  // as the ranking holds.
  EXPECT_GT(sniper.damage, 3 * rifle.damage);
  EXPECT_GT(sniper.recoil, rifle.recoil);
  EXPECT_GT(sniper.fire_rate, rifle.fire_rate);
  EXPECT_GT(shotgun.fire_rate, pistol.fire_rate);
  EXPECT_TRUE(c.weapons[6].silent);
  EXPECT_GT(c.weapons[6].melee_swing_delay, 0);

  // Entry 0 is the start weapon; entry n is armory weapon n, whose record n upgrades it.
  ASSERT_EQ(c.weapon_order.size(), 6u);
  // With the loop below, the order comes out as 0, 0, 1, 2, 3, 4. The start pistol is also armory
  // weapon 1, and the grenade and knife in slots 5 and 6 have no entry.
  EXPECT_EQ(c.weapon_order[0], 0);
  ASSERT_EQ(c.inventory.size(), 6u);
  // Starts at 1, as entry 0 is the start weapon and its record is not compared with a gun.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const auto& record = c.inventory[static_cast<size_t>(n)];
    EXPECT_EQ(c.weapon_order[static_cast<size_t>(n)], n - 1);
    EXPECT_EQ(record.WeaponNumber, n - 1);
    for (const std::vector<int>* list : {&record.ClipSize, &record.DamageList, &record.AmmoList}) {
      // Needed before the indexing below; four entries are the unupgraded value plus at least
      // three levels.
      ASSERT_GE(list->size(), 4u);
      EXPECT_EQ((*list)[0], (*list)[1]);  // never upgraded reads as the first level
      // Levels may repeat but must not drop. Writing the bound as l + 1 < size avoids a
      // subtraction on an unsigned size.
      for (size_t l = 1; l + 1 < list->size(); ++l) EXPECT_LE((*list)[l], (*list)[l + 1]);
    }
    const auto& spec = c.weapons[static_cast<size_t>(record.WeaponNumber)];
    // The first level has to equal the gun's own numbers, so clip, damage and ammunition agree
    // between the two places they are written. A change to one in the data needs the same change
    // in the other.
    EXPECT_EQ(record.ClipSize[1], spec.bullets_per_clip);
    // The cast drops any fraction, so a damage of 18.5 would match a listed 18.
    EXPECT_EQ(record.DamageList[1], static_cast<int>(spec.damage));
    EXPECT_EQ(record.AmmoList[1], spec.ammo);
  }
  // Looked up by kind, these must agree with the list order checked above.
  EXPECT_EQ(c.slot_of(GunKind::Grenade), 5);
  EXPECT_EQ(c.slot_of(GunKind::Knife), 6);
}

}  // namespace
