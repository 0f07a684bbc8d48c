/*
 * Drives a WeaponRack in the WeaponScene fixture and checks which gun is chosen, what stored
 * upgrade levels do to the guns and how the choice is kept in the profile. Guns are added before
 * start_up() runs, which happens on the first frame or by a direct call; it applies the inventory
 * records and then the stored "MyWeapon". Later choices arrive through method calls, scripted
 * input or a message to the holder object. "MyWeapon" is a position in weapon_order while
 * current_weapon is a slot in weapons, so the same number can stand for different guns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "fps/player/player_mover.h"
#include "tests/fps/weapons/weapon_scene.h"

using fps::GunKind;
using fps::GunUnit;
using fps::WeaponInventoryProperties;

namespace {

class Rack : public test::WeaponScene {
 protected:
  // Three guns told apart by their clip, damage and spare ammunition.
  void three_guns() {
    // Slots 0, 1 and 2 get clips of 30, 31 and 32, damage of 10, 11 and 12, and 90, 91 and 92
    // spare rounds. A value that was not touched therefore still shows which slot it belongs to.
    for (int i = 0; i < 3; ++i) {
      fps::WeaponSpec s = test::plain_gun();
      s.name = "Gun" + std::to_string(i);
      s.bullets_per_clip = 30 + i;
      s.damage = static_cast<float>(10 + i);
      s.ammo = 90 + i;
      add_gun(s);
    }
  }
  // The default of -99 is stored by none of these tests, so a missing key cannot be mistaken for a
  // stored 0 or -1.
  int my_weapon() const { return store.get_int("MyWeapon", -99); }
  // The slot must hold a gun with a view model, since neither is checked before use.
  bool view_shown(int slot) const { return rack->gun(slot)->view_model->active_self(); }
};

TEST_F(Rack, StatLevelsPickTheListEntriesOfEachRecord) {
  three_guns();
  rack->weapon_order = {0};
  // A record's position gives the number in its stat keys, and its WeaponNumber gives the slot it
  // changes. Record 0 names slot 2 on purpose: that slot has to keep 32, 12 and 92 in every case.
  rack->inventory = {
      // WeaponNumber, AmmoList, DamageList, ClipSize
      {2, {1}, {1}, {1}},                             // record 0 is never applied
      {1, {10, 20, 30}, {5, 6, 7}, {100, 200, 300}},  // weapon_1_* -> slot 1
      {0, {11, 21}, {}, {111}},                       // weapon_2_* -> slot 0; no damage levels
      {7, {1}, {1}, {1}},                             // slot 7 does not exist
      {-1, {1}, {1}, {1}},
  };
  struct Stat {
    int clip, damage, ammo;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> levels;
    // Expected values after start_up(). In "levels of record 1", clip level 1 picks 200, damage
    // level 2 picks 7 and stability level 0 picks 10, giving slot 1 {200, 7, 10}. Slot 0 keeps
    // damage 10 throughout because record 2 has no damage entries.
    Stat slot0, slot1, slot2;
  } cases[] = {
      {"nothing stored reads level 0", {}, {111, 10, 11}, {100, 5, 10}, {32, 12, 92}},
      {"levels of record 1", {{"weapon_1_clipsize", 1}, {"weapon_1_damage", 2}, {"weapon_1_stability", 0}},
       {111, 10, 11}, {200, 7, 10}, {32, 12, 92}},
      {"stability buys spare ammunition", {{"weapon_1_stability", 2}, {"weapon_2_stability", 1}},
       {111, 10, 21}, {100, 5, 30}, {32, 12, 92}},
      {"level past the list takes the last entry", {{"weapon_1_clipsize", 9}, {"weapon_2_clipsize", 4}},
       {111, 10, 11}, {300, 5, 10}, {32, 12, 92}},
      {"negative level takes the first entry", {{"weapon_1_damage", -3}}, {111, 10, 11}, {100, 5, 10}, {32, 12, 92}},
      {"records name the stat keys, not the slots", {{"weapon_0_clipsize", 2}, {"weapon_3_clipsize", 2}},
       {111, 10, 11}, {100, 5, 10}, {32, 12, 92}},
  };
  // Lets the rack's own start run happen first, on an empty profile; the loop then calls
  // start_up() itself for each case.
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.delete_all();
    for (int i = 0; i < 3; ++i) {
      GunUnit* g = rack->gun(i);
      // start_up() writes into the guns in place, so without this reset the values of one case
      // would carry over into the next.
      g->bullets_per_clip = g->bullets_to_reload = g->bullets_left = 30 + i;
      g->damage = static_cast<float>(10 + i);
      g->ammo = 90 + i;
      // Lower than any spare ammunition a record can give here, so the check on max_ammo below
      // passes only if start_up() raised it. Slot 2 is left out of that check because no record is
      // applied to it.
      g->max_ammo = 5;
    }
    for (const auto& [key, level] : c.levels) store.set_int(key, level);
    rack->start_up();
    const Stat want[] = {c.slot0, c.slot1, c.slot2};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const GunUnit& g = *rack->gun(i);
      EXPECT_EQ(g.bullets_per_clip, want[i].clip);
      // A new clip size also refills the clip, so the three clip fields must agree.
      EXPECT_EQ(g.bullets_to_reload, want[i].clip);
      EXPECT_EQ(g.bullets_left, want[i].clip);
      EXPECT_FLOAT_EQ(g.damage, static_cast<float>(want[i].damage));
      EXPECT_EQ(g.ammo, want[i].ammo);
      if (i < 2) {
        EXPECT_GE(g.max_ammo, g.ammo);  // raised to hold the new spare rounds
      }
    }
  }
}

TEST_F(Rack, OutOfRangeDataIsLoggedAtDebugLevel) {
  three_guns();
  // Record 1 has one damage entry and no clip sizes, and record 2 names a slot that does not
  // exist. With the stored damage level 3, record 1 falls back to its last damage entry, 5.
  rack->inventory = {{}, {1, {5}, {5}, {}}, {9, {1}, {1}, {1}}};
  rack->weapon_order = {0};
  store.set_int("MyWeapon", 4);
  store.set_int("weapon_1_damage", 3);
  // The log level is shared by the whole program, so it is put back right after the frame to keep
  // debug output out of other tests.
  const engine::LogLevel saved = engine::Log::level();
  engine::Log::set_level(engine::LogLevel::Debug);
  // Capturing must begin before the first frame, since that is when start_up() writes its
  // messages.
  engine::Log::Capture log;
  frames(1);
  engine::Log::set_level(saved);
  EXPECT_TRUE(log.contains("\"MyWeapon\" 4 is not in the weapon order"));
  EXPECT_TRUE(log.contains("record 1 has an empty ClipSize"));
  EXPECT_TRUE(log.contains("record 1 DamageList has no level 3"));
  EXPECT_TRUE(log.contains("record 2 names slot 9"));
  EXPECT_EQ(rack->current_weapon, 0);
  EXPECT_EQ(rack->gun(1)->bullets_per_clip, 31);  // left as it was
  EXPECT_FLOAT_EQ(rack->gun(1)->damage, 5);
}

TEST_F(Rack, WithoutAProfileEveryLevelIsZero) {
  three_guns();
  rack->inventory = {{}, {0, {1, 2}, {3, 4}, {7, 8}}};
  // Must come before the first frame, which reads the levels. With no store each list gives its
  // first entry: 1 spare round, 3 damage and a clip of 7. The fixture's destructor puts the
  // earlier store back.
  engine::prefs::ProfileStore::set_current(nullptr);
  frames(1);
  EXPECT_EQ(rack->gun(0)->bullets_per_clip, 7);
  EXPECT_FLOAT_EQ(rack->gun(0)->damage, 3);
  EXPECT_EQ(rack->gun(0)->ammo, 1);
}

TEST_F(Rack, StartSelectsTheStoredWeaponThroughTheOrder) {
  three_guns();
  // With this order a stored 1 means entry 1, which is slot 0. No position equals its slot, so
  // mixing up the two numbers cannot go unnoticed.
  rack->weapon_order = {2, 0, 1};
  struct Case {
    std::optional<int> stored;
    int slot;
    int stored_after;
  } cases[] = {
      {std::nullopt, 2, 0},  // absent: written 0, entry 0
      {0, 2, 0},
      {1, 0, 1},
      {2, 1, 2},
      {3, 1, 3},    // past the end: the last entry; the profile keeps its value
      {-1, 2, -1},  // negative: the first entry
  };
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : 999);
    store.delete_all();
    if (c.stored) store.set_int("MyWeapon", *c.stored);
    // Moves to a slot other than the expected one, so start_up() has to make the change itself.
    // This has to come before the check on the stored value, which start_up() must leave alone
    // when it is out of range.
    rack->select_weapon(c.slot == 0 ? 1 : 0);
    rack->start_up();
    EXPECT_EQ(rack->current_weapon, c.slot);
    EXPECT_TRUE(store.has_key("MyWeapon"));
    EXPECT_EQ(my_weapon(), c.stored_after);
  }
}

TEST_F(Rack, StartUpRunsAtStart) {
  three_guns();
  rack->weapon_order = {1};
  ASSERT_FALSE(store.has_key("MyWeapon"));
  frames(1);
  // The profile gets entry 0 of the order, not the slot: that entry names slot 1, as the next
  // check shows.
  EXPECT_EQ(my_weapon(), 0);
  EXPECT_EQ(rack->current_weapon, 1);
  EXPECT_FALSE(view_shown(0));
  EXPECT_TRUE(view_shown(1));
}

TEST_F(Rack, OrderWithoutAUsableSlotFallsBackToAGun) {
  three_guns();
  for (const std::vector<int>& order : {std::vector<int>{}, std::vector<int>{5}, std::vector<int>{-2}}) {
    rack->weapon_order = order;
    // Set directly rather than through select_weapon(), so that keeping the slot (2) and falling
    // back to the first gun (0) give different results.
    rack->current_weapon = 2;
    rack->start_up();
    // An empty order keeps the slot; one naming no gun takes the first gun.
    EXPECT_EQ(rack->current_weapon, order.empty() ? 2 : 0) << order.size();
    EXPECT_NE(rack->current(), nullptr);
  }
}

TEST_F(Rack, NextWeaponCyclesAndRemembersTheChoice) {
  three_guns();
  rack->weapons.push_back({});  // an empty slot is passed over
  rack->weapon_order = {0, 0, 1};
  frames(1);
  ASSERT_EQ(rack->current_weapon, 0);
  // The cycle follows the slots, not weapon_order: 0, 1, 2, then past the empty slot 3 back to 0.
  // The stored number is looked up in the order afterwards, so slot 1 stores 2 and slot 2 stores
  // nothing new.
  struct Step {
    int slot, my_weapon;
  } steps[] = {
      {1, 2},  // listed at entry 2
      {2, 2},  // not listed: the profile keeps the last listed choice
      {0, 1},  // listed at entries 0 and 1: the numbered entry
      {1, 2},
  };
  for (const Step& s : steps) {
    rack->next_weapon();
    EXPECT_EQ(rack->current_weapon, s.slot);
    EXPECT_EQ(my_weapon(), s.my_weapon);
  }
}

TEST_F(Rack, SelectionShowsOnlyTheChosenGunAndStampsTheSwitch) {
  three_guns();
  frames(3);
  rack->select_weapon(2);
  EXPECT_EQ(rack->current_weapon, 2);
  EXPECT_FLOAT_EQ(rack->switch_time, static_cast<float>(world.time().time));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view_shown(i), i == 2) << i;
    EXPECT_EQ(rack->gun(i)->enabled(), i == 2) << i;
  }
  const float stamped = rack->switch_time;
  // Moves the clock on, so a switch time stamped again by one of the refused calls would differ
  // from the saved one.
  frames(2);
  // Slot 3 is the first one past the three guns.
  for (int slot : {-1, 3, 40}) rack->select_weapon(slot);  // unknown slots change nothing
  EXPECT_EQ(rack->current_weapon, 2);
  EXPECT_FLOAT_EQ(rack->switch_time, stamped);

  // With the first-person gun hidden (third person) a switch keeps it hidden.
  rack->current()->view_model->set_active(false);
  rack->select_weapon(0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(view_shown(i)) << i;
}

TEST_F(Rack, WeaponButtonSelectsByNumberAndReappliesTheWalkersSpeed) {
  three_guns();
  rack->gun(0)->weight = 0;
  rack->gun(1)->weight = 50;
  engine::GameObject& body = world.create_object("Body");
  auto& mover = body.add<fps::PlayerMover>();
  mover.base_speed = [] { return 20.0f; };
  mover.weapon_rack = rack;
  // The walker is switched off, yet its walk_speed must still follow the weapon, so the change has
  // to come from the rack.
  mover.set_enabled(false);
  rack->mover = mover;
  store.set_float("PlayerSen", 1.0f);
  frames(1);
  // Button numbers start at 1, so button 2 means slot 1. Its weight of 50 is expected to halve the
  // base speed of 20.
  rack->select_weapon_button(2);
  EXPECT_EQ(rack->current_weapon, 1);
  // The speed is read only after 40 frames, which leaves room for it to change later than the
  // switch itself.
  frames(40);
  EXPECT_FLOAT_EQ(mover.walk_speed, 10);
  rack->select_weapon_button(1);
  EXPECT_EQ(rack->current_weapon, 0);
  frames(40);
  EXPECT_FLOAT_EQ(mover.walk_speed, 20);
  rack->select_weapon_button(0);  // no weapon number 0
  EXPECT_EQ(rack->current_weapon, 0);
}

TEST_F(Rack, ZoomDialMessageReachesTheScope) {
  fps::WeaponSpec pistol = test::plain_gun(GunKind::Pistol);
  pistol.zoom_fov = 50;
  add_gun(pistol);
  fps::WeaponSpec sniper = test::plain_gun(GunKind::SniperRifle);
  sniper.has_scope = true;
  sniper.scope_fov_min = 6;
  sniper.scope_fov_max = 30;
  add_gun(sniper);
  frames(1);
  // The message finds its target by tag, so this pins down that "gun" leads to the object carrying
  // the rack.
  engine::GameObject* gun_object = world.find_with_tag("gun");
  ASSERT_EQ(gun_object, holder);
  engine::Log::Capture log;
  EXPECT_TRUE(gun_object->send_message("fov_radial_slider_value", engine::Value(50.0f)));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FLOAT_EQ(rack->current()->sight_fov(), 50);  // the pistol has no scope
  rack->select_weapon(1);
  // The dial runs backwards over the scope's range of 6 to 30: 50 gives 30 - 0.5 * 24 = 18. Below
  // 0 it stays at 30, and from 100 upwards at 6.
  EXPECT_FLOAT_EQ(rack->current()->sight_fov(), 18);  // remembered for the scope
  for (float dial : {-30.0f, 100.0f, 150.0f}) {
    gun_object->send_message("fov_radial_slider_value", engine::Value(dial));
    EXPECT_FLOAT_EQ(rack->current()->sight_fov(), dial < 0 ? 30.0f : 6.0f) << dial;
  }
}

TEST_F(Rack, ControlsSelectReloadAndFire) {
  add_catalog_guns();
  wall({0, 0, 30}, {40, 40, 1});
  frames(1);
  ASSERT_EQ(rack->current_weapon, 0);

  press([](fps::InputMap& in) { in.select_weapon = 1; });
  EXPECT_EQ(rack->current_weapon, 1);
  const float switched = rack->switch_time;
  press([](fps::InputMap& in) { in.select_weapon = 1; });  // the same slot does not restart the ready time
  EXPECT_FLOAT_EQ(rack->switch_time, switched);

  press([](fps::InputMap& in) { in.grenade_pressed = true; });
  EXPECT_TRUE(rack->current_is_grenade());
  press([](fps::InputMap& in) { in.melee_pressed = true; });
  EXPECT_TRUE(rack->current()->is_melee());
  press([](fps::InputMap& in) { in.next_weapon_pressed = true; });
  EXPECT_EQ(rack->current_weapon, 0);  // after the knife, the first slot

  GunUnit& pistol = *rack->current();
  // Switching guns restarts the ready time, so the pistol needs these frames before it will fire.
  frames(60);
  tap_fire();
  EXPECT_EQ(pistol.bullets_left, pistol.bullets_per_clip - 1);
  press([](fps::InputMap& in) { in.reload_pressed = true; });
  EXPECT_TRUE(pistol.reloading);
}

TEST_F(Rack, DeadPlayerOrMissingInputIgnoresTheControls) {
  three_guns();
  add_avatar();
  frames(1);
  avatar->dead = true;
  input->select_weapon = 2;
  // Set directly instead of through press(), so the controls stay down for the rest of the test,
  // including the part without an input map.
  input->fire_pressed = input->fire_held = true;
  frames(2);
  EXPECT_EQ(rack->current_weapon, 0);
  EXPECT_EQ(rack->current()->bullets_left, 30);

  avatar->dead = false;
  // The player is alive again and fire is still held, so the missing input map is now the only
  // thing that can stop a shot.
  rack->input_map = {};
  frames(2);
  EXPECT_EQ(rack->current()->bullets_left, 30);
}

TEST_F(Rack, ShippedCatalogueStartsWithTheArmoryWeaponAndItsLevels) {
  add_catalog_guns();
  const fps::WeaponCatalog& c = fps::default_weapon_catalog();
  store.set_int("MyWeapon", 4);  // armory weapon 4: the sniper rifle
  store.set_int("weapon_4_damage", 3);
  // This record belongs to the rifle, which is not the gun being selected. Levels must reach the
  // guns that are not in hand as well.
  store.set_int("weapon_2_clipsize", 2);
  frames(1);
  ASSERT_EQ(rack->current_weapon, c.weapon_order[4]);
  EXPECT_EQ(rack->current()->kind, GunKind::SniperRifle);
  EXPECT_FLOAT_EQ(rack->current()->damage, static_cast<float>(c.inventory[4].DamageList[3]));
  const WeaponInventoryProperties& rifle = c.inventory[2];
  EXPECT_EQ(rack->gun(rifle.WeaponNumber)->bullets_per_clip, rifle.ClipSize[2]);
  // If level 2 were no larger than the spec's clip, the check above could pass without the level
  // having been applied.
  EXPECT_GT(rifle.ClipSize[2], c.weapons[static_cast<size_t>(rifle.WeaponNumber)].bullets_per_clip);
}

}  // namespace
