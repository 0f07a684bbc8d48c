#pragma once
// Keeps the right thumb's controls to what the weapon in hand can do: no scope or reload
// for the knife and the grenade, and the zoom dial only for a scoped gun. A control that
// another step shows while the weapon cannot use it is hidden again on the next frame; a
// change to a weapon that can use it brings it back.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace fps {
class WeaponRack;
class GunUnit;
}  // namespace fps

class WeaponControls : public engine::Behaviour {
 public:
  engine::Ref<fps::WeaponRack> rack;
  engine::ObjectRef scope_button;
  engine::ObjectRef reload_button;
  engine::ObjectRef zoom_dial;

  static bool can_scope(const fps::GunUnit* gun);
  static bool can_reload(const fps::GunUnit* gun);
  static bool can_zoom(const fps::GunUnit* gun);

  void late_update() override;  // after every step that may show a control this frame
  static void reflect(engine::Reflect<WeaponControls>& r);

 private:
  const fps::GunUnit* shown_for_ = nullptr;
  bool first_ = true;
};
