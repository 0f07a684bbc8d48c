/*
 * Keeps one gun of the rack enabled at a time and drives it from the player's input. start() runs
 * start_up() once, which turns the stored "MyWeapon" number into a slot through weapon_order and
 * then writes the stored stat levels onto the guns. After that, update() handles selection first,
 * then reload and fire. Every way of choosing a gun ends in select_weapon(), the one place that
 * changes current_weapon. Note the two numberings: current_weapon is a slot, while the profile
 * holds an index into weapon_order.
 */
#include "fps/weapons/weapon_rack.h"

#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/gun_unit.h"

namespace fps {

namespace {

// Entry `level` of an upgrade list. A level past either end takes the nearest entry and
// an empty list gives nothing, so a stored level the scene data does not cover never
// reads outside the list.
std::optional<int> level_entry(const std::vector<int>& list, int level, size_t record, const char* list_name) {
  // Must come before the clamp: an empty list would make `last` -1 and leave no entry to fall back
  // on.
  if (list.empty()) {
    engine::log_debug("WeaponRack: inventory record ", record, " has an empty ", list_name, "; stat left as it is");
    return std::nullopt;
  }
  const int last = static_cast<int>(list.size()) - 1;
  if (level < 0 || level > last) {
    // With {10, 20, 30}, level 5 uses entry 2 and gives 30, and level -1 uses entry 0 and gives
    // 10.
    const int used = level < 0 ? 0 : last;
    engine::log_debug("WeaponRack: inventory record ", record, " ", list_name, " has no level ", level, "; using ",
                      used);
    level = used;
  }
  return list[static_cast<size_t>(level)];
}

}  // namespace

// Null means either a slot out of range or a slot with no gun, so callers can pass -1 and test
// only the pointer.
GunUnit* WeaponRack::gun(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[static_cast<size_t>(slot)].get();
}

GunUnit* WeaponRack::current() const { return gun(current_weapon); }

bool WeaponRack::current_is_grenade() const {
  GunUnit* g = current();
  return g && g->is_grenade();
}

void WeaponRack::select_weapon(int slot) {
  GunUnit* chosen = gun(slot);
  if (!chosen) {
    engine::log_debug("WeaponRack: no weapon in slot ", slot);
    return;
  }
  // The view stays hidden when it was (third person hides the first-person gun).
  bool show = true;
  // Read before current_weapon changes; afterwards current() would be the new gun, whose view is
  // normally off just because it was not selected.
  if (GunUnit* old = current())
    if (engine::GameObject* view = old->view_model.get()) show = view->active_self();
  current_weapon = slot;
  switch_time = static_cast<float>(world().time().time);
  for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
    GunUnit* g = gun(i);
    if (!g) continue;
    const bool on = i == slot;
    if (engine::GameObject* view = g->view_model.get()) view->set_active(on && show);
    // Only the guns put away are reset, so selecting the current slot again leaves its gun's state
    // alone.
    if (!on) g->reset_state();
    g->set_enabled(on);
  }
  // The dial's message reaches only the gun in hand, so its last value is passed on to a scoped
  // gun chosen later.
  if (chosen->has_scope && has_dial_value_) chosen->set_scope_zoom(dial_value_);
}

void WeaponRack::select_weapon_button(int n) {
  // Button 1 is slot 0. Button 0 becomes -1, which select_weapon() ignores.
  select_weapon(n - 1);
  if (PlayerMover* m = mover.get()) m->update_speed();
}

void WeaponRack::next_weapon() {
  const int count = static_cast<int>(weapons.size());
  if (count == 0) return;
  // An invalid current slot counts as the last one, so the search begins at slot 0: with 4 slots,
  // (3 + 1) % 4 = 0.
  const int from = current_weapon >= 0 && current_weapon < count ? current_weapon : count - 1;
  // The last step comes back to the starting slot, so a lone gun selects itself and a rack of
  // empty slots changes nothing.
  for (int step = 1; step <= count; ++step) {
    const int slot = (from + step) % count;
    if (!gun(slot)) continue;
    select_weapon(slot);
    // Entry 0 of the order is the default start weapon; the numbered entries are what the
    // armory writes, so they are preferred when a slot is listed twice.
    int index = -1;
    // With the order {2, 0, 1, 2}, slot 2 is stored as 3, not 0.
    for (int i = 1; i < static_cast<int>(weapon_order.size()) && index < 0; ++i)
      if (weapon_order[static_cast<size_t>(i)] == slot) index = i;
    if (index < 0 && !weapon_order.empty() && weapon_order[0] == slot) index = 0;
    // A slot missing from the order is still selected, but the stored number stays as it was.
    if (index >= 0)
      if (auto* store = engine::prefs::ProfileStore::current()) store->set_int(kMyWeaponKey, index);
    return;
  }
}

void WeaponRack::start_up() {
  int chosen = 0;
  if (auto* store = engine::prefs::ProfileStore::current()) {
    if (!store->has_key(kMyWeaponKey)) store->set_int(kMyWeaponKey, 0);
    chosen = store->get_int(kMyWeaponKey, 0);
  } else {
    engine::log_debug("WeaponRack: no profile store; starting with weapon-order entry 0");
  }

  int slot = current_weapon;
  if (weapon_order.empty()) {
    engine::log_debug("WeaponRack: no weapon order; keeping slot ", slot);
  } else {
    const int last = static_cast<int>(weapon_order.size()) - 1;
    if (chosen < 0 || chosen > last) {
      const int used = chosen < 0 ? 0 : last;
      engine::log_debug("WeaponRack: \"MyWeapon\" ", chosen, " is not in the weapon order; using entry ", used);
      chosen = used;
    }
    // With the order {0, 2, 1}, a stored 7 is clamped to entry 2 and gives slot 1.
    slot = weapon_order[static_cast<size_t>(chosen)];
  }
  // The order may name an empty slot; the first slot that holds a gun is taken instead, or -1 when
  // there is none.
  if (!gun(slot)) {
    const int wanted = slot;
    slot = -1;
    for (int i = 0; i < static_cast<int>(weapons.size()) && slot < 0; ++i)
      if (gun(i)) slot = i;
    engine::log_debug("WeaponRack: no weapon in slot ", wanted, "; selecting slot ", slot);
  }
  if (slot >= 0) select_weapon(slot);

  apply_stat_levels();
}

void WeaponRack::apply_stat_levels() {
  auto* store = engine::prefs::ProfileStore::current();
  // Without a store each level is 0, so the guns still get the first entry of their lists.
  auto level = [store](const std::string& key) { return store ? store->get_int(key, 0) : 0; };
  // The record's index forms the key and WeaponNumber picks the gun: record 2 with WeaponNumber 0
  // reads "weapon_2_damage" and changes slot 0.
  for (size_t i = 1; i < inventory.size(); ++i) {
    const WeaponInventoryProperties& record = inventory[i];
    GunUnit* g = gun(record.WeaponNumber);
    if (!g) {
      engine::log_debug("WeaponRack: inventory record ", i, " names slot ", record.WeaponNumber,
                        ", which holds no weapon; record skipped");
      continue;
    }
    const std::string prefix = "weapon_" + std::to_string(i);
    g->reset_state();
    // The test is for presence, not value, so a list entry of 0 is still applied.
    if (auto clip = level_entry(record.ClipSize, level(prefix + "_clipsize"), i, "ClipSize")) {
      g->bullets_per_clip = *clip;
      g->bullets_to_reload = *clip;
      // The clip is left full, so calling this again during play refills it.
      g->bullets_left = *clip;
    }
    if (auto dmg = level_entry(record.DamageList, level(prefix + "_damage"), i, "DamageList"))
      g->damage = static_cast<float>(*dmg);
    if (auto spare = level_entry(record.AmmoList, level(prefix + "_stability"), i, "AmmoList")) {
      g->ammo = *spare;
      // The limit is only ever raised: 300 spare rounds lift a max_ammo of 240 to 300, while 100
      // leave it at 240.
      if (g->max_ammo < g->ammo) g->max_ammo = g->ammo;
    }
  }
}

void WeaponRack::fov_radial_slider_value(float value) {
  // Kept even when the gun in hand has no scope, for select_weapon() to use.
  dial_value_ = value;
  has_dial_value_ = true;
  if (GunUnit* g = current(); g && g->has_scope) g->set_scope_zoom(value);
}

void WeaponRack::start() {
  if (started_) return;
  started_ = true;
  start_up();
}

void WeaponRack::select_from_input(int slot) {
  // Choosing the slot already in hand does nothing, so a repeated key does not restart
  // switch_time.
  if (slot == current_weapon || !gun(slot)) return;
  select_weapon(slot);
  if (PlayerMover* m = mover.get()) m->update_speed();
}

void WeaponRack::update() {
  InputMap* in = input_map.get();
  PlayerAvatar* a = avatar.get();
  if (!in || (a && a->dead)) {
    // Lets go of the trigger once when the input is gone or the player dies; clearing the flag
    // stops a second release on the next update.
    if (trigger_held_)
      if (GunUnit* g = current()) g->trigger_released();
    trigger_held_ = false;
    return;
  }

  // Selection precedes firing, so a shot in the same update comes from the new gun. Later checks
  // win: the knife over the grenade, the grenade over a numbered slot.
  if (in->select_weapon >= 0) select_from_input(in->select_weapon);
  if (in->next_weapon_pressed) {
    next_weapon();
    if (PlayerMover* m = mover.get()) m->update_speed();
  }
  if (in->grenade_pressed && grenade_slot >= 0) select_from_input(grenade_slot);
  if (in->melee_pressed && knife_slot >= 0) select_from_input(knife_slot);

  GunUnit* g = current();
  if (!g) {
    // Forgets the hold, so a gun selected later gets no release for a press it never saw.
    trigger_held_ = false;
    return;
  }
  if (in->reload_pressed) g->reload();
  // A press counts as held even if the control is already up, so a quick tap still gets its
  // release on a later update.
  const bool held = in->fire_held || in->fire_pressed;
  // An automatic gun is asked to fire on every update while held, any other only on the press.
  if (g->automatic ? held : in->fire_pressed) g->fire();
  if (trigger_held_ && !held) g->trigger_released();
  trigger_held_ = held;
}

void WeaponRack::reflect(engine::Reflect<WeaponRack>& r) {
  r.name("WeaponRack");
  r.field("avatar", &WeaponRack::avatar);
  r.field("mover", &WeaponRack::mover);
  r.field("input_map", &WeaponRack::input_map);
  r.field("weapons", &WeaponRack::weapons);
  r.field("weapon_order", &WeaponRack::weapon_order);
  r.field("grenade_slot", &WeaponRack::grenade_slot);
  r.field("knife_slot", &WeaponRack::knife_slot);
  r.field("current_weapon", &WeaponRack::current_weapon);
  r.field("switch_time", &WeaponRack::switch_time);
  r.method("select_weapon", &WeaponRack::select_weapon);
  r.method("select_weapon_button", &WeaponRack::select_weapon_button);
  r.method("next_weapon", &WeaponRack::next_weapon);
  r.method("start_up", &WeaponRack::start_up);
  r.method("apply_stat_levels", &WeaponRack::apply_stat_levels);
  r.method("fov_radial_slider_value", &WeaponRack::fov_radial_slider_value);
}

}  // namespace fps
