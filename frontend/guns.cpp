/*
 * Switches a weapon between a locked and an unlocked object according to the profile store. awake
 * derives the key from the weapon number, on_enable forces a redraw, and update polls the store so
 * that a change made by another writer shows up. shown_ remembers the last drawn state, which lets
 * update call refresh just on a change.
 */
#include "frontend/guns.h"

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "frontend/profile_keys.h"

using engine::prefs::ProfileStore;

namespace {
constexpr int kAlwaysOwned = 1;
}

bool guns::owned(int n) {
  if (n == kAlwaysOwned) return true;
  const ProfileStore* store = ProfileStore::current();
  return store && store->get_int(keys::weapons_unlocked(n), 0) != 0;
}

// Only weapon 1 is recorded here; any other weapon stays as stored, absent meaning locked.
void guns::awake() {
  weapon_string = std::to_string(this_weapon_no);
  key_ = keys::weapons_unlocked(this_weapon_no);
  if (this_weapon_no == kAlwaysOwned)
    if (ProfileStore* store = ProfileStore::current()) store->set_int(key_, 1);
}

void guns::on_enable() {
  shown_ = -1;
  refresh();
}

void guns::update() {
  const ProfileStore* store = ProfileStore::current();
  // Reads the key cached by awake, so polling builds no string per frame.
  const bool now = this_weapon_no == kAlwaysOwned || (store && store->get_int(key_, 0) != 0);
  if (static_cast<int>(now) != shown_) refresh();
}

void guns::refresh() {
  // The weapon number may have been set after creation (scene data, the console).
  if (weapon_string != std::to_string(this_weapon_no)) awake();
  const bool is_owned = owned(this_weapon_no);
  shown_ = is_owned ? 1 : 0;
  // Either reference may be empty and is then skipped; with both set, exactly one object is
  // active.
  if (engine::GameObject* o = locked_obj.get()) o->set_active(!is_owned);
  if (engine::GameObject* o = unlocked_obj.get()) o->set_active(is_owned);
}

void guns::reflect(engine::Reflect<guns>& r) {
  r.name("guns");
  r.field("this_weapon_no", &guns::this_weapon_no);
  r.field("locked_obj", &guns::locked_obj);
  r.field("unlocked_obj", &guns::unlocked_obj);
  r.field("max_upgrade_limit", &guns::max_upgrade_limit);
  r.field("weapon_string", &guns::weapon_string);
  r.method("refresh", &guns::refresh);
}
