/*
 * Keeps the weapon number in the current profile store, not in the object, so reads and writes
 * both go to the store. Without a store, a read gives 1 and a write is dropped, each with a debug
 * line.
 */
#include "mission/game_data.h"

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"

namespace {
constexpr int kFirstWeapon = 1;
}

int game_data::ist_weapon_no() const {
  auto* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("game_data: no profile store; ist_weapon_no reads ", kFirstWeapon);
    return kFirstWeapon;
  }
  // A first read also writes, so the key exists afterwards for other readers of the profile.
  if (!store->has_key(keys::weapon_sel_1)) store->set_int(keys::weapon_sel_1, kFirstWeapon);
  return store->get_int(keys::weapon_sel_1, kFirstWeapon);
}

void game_data::set_ist_weapon_no(int value) {
  auto* store = engine::prefs::ProfileStore::current();
  if (!store) {
    engine::log_debug("game_data: no profile store; ist_weapon_no not stored");
    return;
  }
  store->set_int(keys::weapon_sel_1, value);
}

void game_data::reflect(engine::Reflect<game_data>& r) {
  r.name("game_data");
  r.field("ist_clip_size", &game_data::ist_clip_size);
  r.field("ist_damage", &game_data::ist_damage);
  r.field("zoom", &game_data::zoom);
  // A property because no member holds the number.
  r.property<int>(
      "ist_weapon_no", [](game_data& g) { return g.ist_weapon_no(); },
      [](game_data& g, int value) { g.set_ist_weapon_no(value); });
}
