/*
 * Compares the rack's current gun with the one seen last frame and passes the result, with what
 * the gun can do, to follow() for each control. No rack or no gun counts as a weapon that can do
 * nothing, so all three controls are hidden.
 */
#include "hud/weapon_controls.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace {

// Hiding is enforced on every call, showing only when the weapon changes. A usable control that
// another step has hidden therefore stays hidden until the next change.
void follow(const engine::ObjectRef& ref, bool usable, bool weapon_changed) {
  engine::GameObject* o = ref.get();
  if (!o) return;
  if (!usable && o->active_self())
    o->set_active(false);
  else if (usable && weapon_changed && !o->active_self())
    o->set_active(true);
}

}  // namespace

bool WeaponControls::can_scope(const fps::GunUnit* gun) { return gun && !gun->is_melee() && !gun->is_grenade(); }
bool WeaponControls::can_reload(const fps::GunUnit* gun) { return can_scope(gun); }
bool WeaponControls::can_zoom(const fps::GunUnit* gun) { return gun && gun->has_scope; }

void WeaponControls::late_update() {
  const fps::WeaponRack* r = rack.get();
  const fps::GunUnit* gun = r ? r->current() : nullptr;
  const bool changed = first_ || gun != shown_for_;
  first_ = false;
  // The stored pointer is only compared, never followed.
  shown_for_ = gun;
  follow(scope_button, can_scope(gun), changed);
  follow(reload_button, can_reload(gun), changed);
  follow(zoom_dial, can_zoom(gun), changed);
}

void WeaponControls::reflect(engine::Reflect<WeaponControls>& r) {
  r.name("WeaponControls");
  r.field("rack", &WeaponControls::rack);
  r.field("scope_button", &WeaponControls::scope_button);
  r.field("reload_button", &WeaponControls::reload_button);
  r.field("zoom_dial", &WeaponControls::zoom_dial);
}
