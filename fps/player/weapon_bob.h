#pragma once
// Weapon sway on the weapon holder: every frame after the camera has moved, places the
// holder at the main camera's position and rotation, then offsets it by the walk bob,
// the sights' side/raise sway and jump offset, and the current gun's aim position.
// Disabled (by the camera controller) while in third person; then the first-person
// guns are hidden. Behaviours added later (the game's camera controller) update later in
// the frame, so the holder is placed once more after every late update, before drawing.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class AimSights;
class PlayerMover;
class WeaponRack;
class PlayerAvatar;

class WeaponBob : public engine::Behaviour {
 public:
  engine::Ref<AimSights> sights;
  engine::Ref<PlayerMover> mover;
  engine::Ref<WeaponRack> weapon_rack;
  engine::Ref<PlayerAvatar> avatar;
  engine::ObjectRef main_camera;

  float bob_speed = 9;      // walk cycles per second at full speed (radians factor)
  float bob_amount = 0.02f; // units at full speed
  float sprint_bob_factor = 1.8f;
  float zoom_bob_factor = 0.15f;

  // Sway state; the camera controller resets both to 0 when it re-enables the bob.
  float side = 0;
  float raise = 0;

  void on_enable() override;
  void on_disable() override;
  void late_update() override;
  // Puts the holder at the main camera with the current offsets (no time passes).
  void place();

  static void reflect(engine::Reflect<WeaponBob>& r);

 private:
  void show_view_model(bool show);
  engine::Vec3 offset_{0.0f};
  float phase_ = 0;
  float amplitude_ = 0;  // of the walk bob now, eased toward what the pace asks for
  float aim_ = 0;        // 0 at the hip, 1 with the sights up
  bool scoped_ = false;  // the view model is hidden behind the scope's lens
};

}  // namespace fps
