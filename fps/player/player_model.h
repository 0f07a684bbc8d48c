#pragma once
// The player's body as others see it: a low-poly soldier shown only while the camera is
// in third person (the look input says so), hidden in first person so it never blocks
// the view. It turns with the view's yaw (not while the camera orbits idly), stands on the
// capsule's feet, ducks when crouching, lies down when prone, and poses for idle, walking,
// running and aiming.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace fps {

class LookInput;
class PlayerMover;
class PlayerAvatar;
class SoldierPose;

class PlayerModel : public engine::Behaviour {
 public:
  engine::Ref<LookInput> look_input;
  engine::Ref<PlayerMover> mover;
  engine::Ref<PlayerAvatar> avatar;
  engine::ObjectRef model;  // the visible body (a child of this object)

  float tp_switch_time = 0;  // game time of the last return to first person (camera writes)

  bool shown() const { return shown_; }

  void late_update() override;

  static void reflect(engine::Reflect<PlayerModel>& r);

 private:
  void pose_model(engine::GameObject& body);

  bool shown_ = true;  // the first late update settles it
  float model_yaw_ = 0;
  engine::Ref<SoldierPose> pose_;
};

}  // namespace fps
