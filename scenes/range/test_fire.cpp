/*
 * Picks the weapon the player starts the test-fire with and handles leaving it. start reads the
 * chosen number from the profile and turns it into a rack slot through slot_of, falling back to
 * weapon 1 when that slot or its gun is missing.
 */
#include "scenes/range/test_fire.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/weapons/weapon_rack.h"
#include "frontend/profile_keys.h"

namespace scenes {

int TestFire::slot_of(int n) const {
  const fps::WeaponRack* r = rack.get();
  // Numbers run from 1 to size - 1, and entry 0 of the order is not used: with 8 entries, 7 passes
  // and 8 gives -1.
  if (!r || n < 1 || n >= static_cast<int>(r->weapon_order.size())) return -1;
  return r->weapon_order[static_cast<size_t>(n)];
}

void TestFire::start() {
  fps::WeaponRack* r = rack.get();
  if (!r) return;
  r->start();  // its own start-up first, so the chosen weapon is not replaced by the mission's
  const auto* store = engine::prefs::ProfileStore::current();
  weapon_no = store ? store->get_int(keys::test_weapon_no, 1) : 1;
  int slot = slot_of(weapon_no);
  if (slot < 0 || !r->gun(slot)) {
    engine::log_info("test fire: no weapon ", weapon_no, "; the first weapon is in hand");
    weapon_no = 1;
    slot = slot_of(1);
  }
  // Slot 0 is passed as 1.
  if (slot >= 0) r->select_weapon_button(slot + 1);
}

void TestFire::back_to_menu() {
  engine::GameObject* loading = loading_panel.get();
  // With no loading screen the menu is loaded directly.
  if (!loading) {
    world().load_scene(menu_scene);
    return;
  }
  loading->set_active(true);
  loading->send_message("start_loading", menu_scene);
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void TestFire::reflect(engine::Reflect<TestFire>& r) {
  r.name("TestFire");
  r.field("rack", &TestFire::rack);
  r.field("loading_panel", &TestFire::loading_panel);
  r.field("menu_scene", &TestFire::menu_scene);
  r.field("weapon_no", &TestFire::weapon_no);
  r.method("back_to_menu", &TestFire::back_to_menu);
}

}  // namespace scenes
