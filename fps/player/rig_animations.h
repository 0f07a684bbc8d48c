#pragma once
// Procedural camera animation of the player rig, on the camera parent: a walk cycle that
// moves the eye (camera_position_anim) and tilts it (camera_angle_anim), a kick when a
// gun fires and a dip when the player lands. The camera controller adds these to the
// view, scaled by the sights' bob amounts.
//
// The controller adds camera_angle_anim to the view every frame (times 75 x frame time)
// and eases the view back to rest meanwhile, so the angles are given as this frame's
// change of the wanted tilt: the view then tilts by the cycle's own amounts.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class PlayerMover;

class RigAnimations : public engine::Behaviour {
 public:
  engine::Ref<PlayerMover> mover;

  engine::Vec3 camera_position_anim{0.0f};  // x sideways, y up (units)
  engine::Vec3 camera_angle_anim{0.0f};     // degrees about x, y, z (see above)

  float walk_cycle_speed = 1.6f;   // cycles per second per unit of (speed / walk speed)
  float walk_position_amount = 0.04f;
  float walk_angle_amount = 0.6f;
  float sprint_factor = 1.7f;
  float kick_return = 12;          // fraction of a kick removed per second
  float land_dip_per_unit = 0.04f; // eye dip per unit fallen
  float max_land_dip = 0.12f;

  // A gun fired: tilt the view up by `degrees` (eased back).
  void fire_kick(float degrees);
  float kick() const { return kick_; }
  // The tilt the cycle and the kick want now: (yaw, pitch up, roll) in degrees.
  engine::Vec3 tilt() const { return tilt_; }

  void update() override;

  static void reflect(engine::Reflect<RigAnimations>& r);

 private:
  float phase_ = 0;
  float kick_ = 0;
  float amount_ = 0;      // share of the walk cycle shown, eased with the pace
  float land_ = 0;        // current landing dip
  float fall_max_ = 0;    // farthest fall of this time in the air
  bool was_grounded_ = true;
  engine::Vec3 tilt_{0.0f};
};

}  // namespace fps
