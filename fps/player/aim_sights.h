#pragma once
// Iron sights and scope on the player body: raises the gun to the eye while the zoom
// control is held, narrows the camera's field of view to the current gun's zoom, and
// holds the bob and roll settings the camera controller composes the view from.
// Also keeps the sway offsets (side, raise) from look motion and the jump offset the
// camera pushes into the gun.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class InputMap;
class PlayerAvatar;
class PlayerMover;
class WeaponRack;
class LookInput;

class AimSights : public engine::Behaviour {
 public:
  engine::Ref<InputMap> input_map;
  engine::Ref<PlayerAvatar> avatar;
  engine::Ref<PlayerMover> mover;
  engine::Ref<WeaponRack> weapon_rack;
  engine::Ref<LookInput> look_input;
  engine::ObjectRef main_camera;  // whose field of view zooms

  float default_fov = 60;  // degrees, unzoomed
  float zoom_speed = 10;   // fraction of the remaining field-of-view change per second

  // Bob of the camera's animated position and angles.
  float position_bob_x = 1;  // "sight position-bob x/y"
  float position_bob_y = 1;
  float angle_bob_x = 1;     // scales the rig animation's camera angles (x, y, z)
  float angle_bob_y = 1;
  float angle_bob_z = 1;

  // Roll of the view.
  float roll_return_speed = 4;
  float roll_return_speed_swim = 2;
  float walk_strafe_roll = 1.0f;
  float sprint_strafe_roll = 2.0f;
  float look_roll = 0.01f;
  float swim_look_roll = 0.02f;
  float slow_time_look_roll = 0.01f;

  // Sway from look motion (the camera rolls with `side`; the gun shifts by both).
  float side = 0;
  float raise = 0;
  float sway_amount = 0.02f;
  float jump_offset = 0;  // the camera's landing dip, pushed into the gun's height

  // Current field of view of the main camera.
  float current_fov = 60;
  // The raised gun's scope fills the view (its field of view is reached): the view model
  // hides and the game shows the lens.
  bool scope_view = false;

  void update() override;

  static void reflect(engine::Reflect<AimSights>& r);

 private:
  // The current gun can be raised to the eye: a gun (not a grenade or knife), selected
  // longer than its ready time, not reloading.
  bool gun_allows_sights() const;
};

}  // namespace fps
