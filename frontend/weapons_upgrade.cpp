/*
 * Shows one page out of `guns` whenever the panel is enabled, and on the way back hides the pages
 * and itself before turning the weapon selection panel on. The page number is read from
 * `GameManager::weapon_upgrade_no` in `on_enable` only, so it has to be set before the panel is
 * activated. The tutorial, banner and camera are looked up by tag and sent messages, and a missing
 * one is skipped.
 */
#include "frontend/weapons_upgrade.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/show_values.h"
#include "mission/game_manager.h"

bool weapons_upgrade::is_weapon_selection = false;

// The armory records the weapon it shows; before it ever has (or for a number past the
// pages) the first weapon's page is shown, never the empty placeholder.
void weapons_upgrade::on_enable() {
  // With four entries `last` is 3, so 0 or 4 becomes 1 while 3 stays. An empty list gives -1, and
  // the loop below does not run.
  const int last = static_cast<int>(guns.size()) - 1;
  int n = GameManager::weapon_upgrade_no;
  if (n < 1 || n > last) {
    if (last >= 1) engine::log_debug("weapons_upgrade: weapon ", n, " has no page; showing weapon 1");
    n = last >= 1 ? 1 : 0;
  }
  // Sets the other pages off as well as the chosen one on, so no page from an earlier opening
  // stays visible.
  for (int i = 0; i <= last; ++i)
    if (engine::GameObject* page = guns[static_cast<size_t>(i)].get()) page->set_active(i == n);
  current_weapon = n;
}

void weapons_upgrade::back_pressed() {
  const auto* store = engine::prefs::ProfileStore::current();
  // With no current store, or with the key unset, the tutorial is not moved on.
  if (store && store->get_int(keys::my_custom_level_fail_tut_purchase, 0) == 1)
    if (engine::GameObject* tut = world().find_with_tag("forced_failed_tut"))
      tut->send_message("SwitchNext", {}, engine::SendMode::DontRequireReceiver);
  if (engine::GameObject* banner = world().find_with_tag("custom_banner"))
    banner->send_message("screen_change", {}, engine::SendMode::DontRequireReceiver);
  for (size_t i = 1; i < guns.size(); ++i)
    if (engine::GameObject* page = guns[i].get()) page->set_active(false);
  game_object().set_active(false);
  if (engine::GameObject* o = weapons_selection_panel.get()) o->set_active(true);
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void weapons_upgrade::show_total_coins() { show_values::show_all(world()); }

void weapons_upgrade::reflect(engine::Reflect<weapons_upgrade>& r) {
  r.name("weapons_upgrade");
  r.field("current_weapon", &weapons_upgrade::current_weapon);
  r.field("guns", &weapons_upgrade::guns);
  r.field("weapons_selection_panel", &weapons_upgrade::weapons_selection_panel);
  r.method("back_pressed", &weapons_upgrade::back_pressed);
  r.method("show_total_coins", &weapons_upgrade::show_total_coins);
  // The flag is static and belongs to no instance, so it is registered under a class-qualified
  // name instead of through `r`.
  engine::StaticFields::instance().add("weapons_upgrade.is_weapon_selection", &weapons_upgrade::is_weapon_selection);
}
