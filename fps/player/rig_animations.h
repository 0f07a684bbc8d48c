#pragma once
// Procedural camera animation of the player rig, on the camera parent: a walk cycle that
// moves the eye (camera_position_anim) and tilts it (camera_angle_anim), a kick when a
// gun fires and a dip when the player lands. The camera controller adds these to the
// view, scaled by the sights' bob amounts.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class PlayerMover;

class RigAnimations : public engine::Behaviour {
 public:
  engine::Ref<PlayerMover> mover;

  engine::Vec3 camera_position_anim{0.0f};  // x sideways, y up (units)
  engine::Vec3 camera_angle_anim{0.0f};     // degrees about x, y, z

  float walk_cycle_speed = 1.6f;   // cycles per second per unit of (speed / walk speed)
  float walk_position_amount = 0.04f;
  float walk_angle_amount = 0.6f;
  float sprint_factor = 1.7f;
  float kick_return = 12;          // fraction of a kick removed per second

  // A gun fired: tilt the view up by `degrees` (eased back).
  void fire_kick(float degrees);

  void update() override;

  static void reflect(engine::Reflect<RigAnimations>& r);

 private:
  float phase_ = 0;
  float kick_ = 0;
};

}  // namespace fps
