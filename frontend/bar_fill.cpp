/*
 * Shows a stored upgrade level as a bar: waking writes the initial level if the profile has none,
 * and each enabling reads the level again and redraws.
 */
#include "frontend/bar_fill.h"

#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "frontend/profile_keys.h"
#include "mission/game_data.h"

using engine::prefs::ProfileStore;

void bar_fill::awake() { set_player_prefs(); }

void bar_fill::set_player_prefs() {
  weapon_name = keys::weapon_stat(weapon_number, inventory_name);
  // Only a missing key is written, so a level already bought survives.
  if (ProfileStore* store = ProfileStore::current())
    if (!store->has_key(weapon_name)) store->set_int(weapon_name, initial_value);
}

void bar_fill::on_enable() { fill_bar(); }

void bar_fill::fill_bar() {
  // The weapon or the stat may have been set after creation (scene data, the console).
  weapon_name = keys::weapon_stat(weapon_number, inventory_name);
  // Without a store, or with a key that was never written, the level is 0 and the bar is empty. A
  // weapon or stat changed after waking has its initial level stored only once set_player_prefs()
  // runs again.
  const ProfileStore* store = ProfileStore::current();
  const int level = store ? store->get_int(weapon_name, 0) : 0;
  if (inventory_name == keys::stat_clipsize)
    if (game_data* data = game_data::Instance()) data->ist_clip_size = level;
  // At 0.2 per level, level 3 fills 0.6 of the bar and level 5 all of it.
  if (engine::ui::Image* bar = bar_image.get()) bar->set_fill_amount(static_cast<float>(level) * fill_per_level);
}

void bar_fill::reflect(engine::Reflect<bar_fill>& r) {
  r.name("bar_fill");
  r.field("inventory_name", &bar_fill::inventory_name);
  r.field("weapon_number", &bar_fill::weapon_number);
  r.field("initial_value", &bar_fill::initial_value);
  r.field("final_value", &bar_fill::final_value);
  r.field("bar_image", &bar_fill::bar_image);
  r.field("weapon_name", &bar_fill::weapon_name);
  r.field("fill_per_level", &bar_fill::fill_per_level);
  r.method("set_player_prefs", &bar_fill::set_player_prefs);
  r.method("fill_bar", &bar_fill::fill_bar);
}
