#pragma once
// Poses the low-poly soldier model from its animator's "AnimState" (0 idle, 1 walk,
// 2 run, 3 shoot): breathing, leg and arm swing, the rifle raised to shoot, and the
// ragdoll-like fall when the soldier dies.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::anim {
class Animator;
}

namespace fps {

class SoldierPose : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animator> animator;
  // The model's joints (children of the model root), set by the model builder.
  engine::ObjectRef hips, torso, head, left_arm, right_arm, left_leg, right_leg, rifle;

  // Starts the fall: the body tips over and settles on the ground.
  void fall(float direction_yaw_degrees);
  bool fallen() const { return falling_; }

  void late_update() override;

  static void reflect(engine::Reflect<SoldierPose>& r);

 private:
  float phase_ = 0;
  bool falling_ = false;
  float fall_time_ = 0;
  float fall_yaw_ = 0;
};

}  // namespace fps
