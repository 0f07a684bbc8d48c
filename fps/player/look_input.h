#pragma once
// Smoothed mouse/touch look on the camera parent of the player rig: yaw and pitch in
// degrees, plus the gun's recoil kick that springs back. In first person it sets the
// camera parent's world rotation; in third person the camera controller reads yaw and
// pitch to orbit and places the camera itself.
//
// Yaw and pitch are world angles: the camera controller hands the view over by writing
// them, and a write from outside is taken as the new aim at once (no smoothing back).
// Turning the rig's root (the spawn code placing the player) turns the view with it.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class InputMap;

inline constexpr const char* kLookSensitivityKey = "sen_value";

class LookInput : public engine::Behaviour {
 public:
  engine::Ref<InputMap> input_map;

  float yaw = 0;    // degrees about world up
  float pitch = 0;  // degrees, positive looks up
  float min_pitch = -80;
  float max_pitch = 80;
  // Recoil of the current shots, degrees; added to the view and eased back to 0.
  float recoil_pitch = 0;
  float recoil_yaw = 0;
  float recoil_recovery = 8;  // fraction of the remaining recoil removed per second
  float horizontal_delta = 0;  // yaw change of the last frame, degrees (weapon sway reads it)
  float vertical_delta = 0;
  float smoothing = 0.05f;     // seconds of look smoothing; 0 takes input as it comes
  // Look speed factor: the stored look sensitivity ("sen_value", 1 when absent), read at
  // awake; the key is never written here.
  float sensitivity = 1;

  // Written by the camera controller.
  bool third_person = false;
  bool idle_rotate = false;  // the third-person camera orbits without turning the body
  float moved_time = 0;      // game time of the last hand-over between camera modes

  // The three stored rotations of the look: a base rotation the view is composed on
  // (identity: the angles above are world angles; awake folds the object's starting
  // rotation into yaw and pitch), and the current yaw and pitch parts. Identity clears them.
  engine::Quat original_rotation{1, 0, 0, 0};
  engine::Quat yaw_rotation{1, 0, 0, 0};
  engine::Quat pitch_rotation{1, 0, 0, 0};

  // A gun's kick: adds to the recoil (degrees up, degrees right).
  void kick(float up, float right);
  // Clears motion, recoil and stored rotations and takes yaw and pitch as given.
  void reset(float yaw_degrees, float pitch_degrees);

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<LookInput>& r);

 private:
  float root_yaw() const;
  void apply_rotation();

  engine::Vec2 smoothed_{0.0f};         // the aim the view eases toward (yaw, pitch)
  engine::Vec2 smooth_velocity_{0.0f};
  float written_yaw_ = 0;    // what update() last left in yaw and pitch, to notice writes
  float written_pitch_ = 0;
  float last_root_yaw_ = 0;
};

}  // namespace fps
