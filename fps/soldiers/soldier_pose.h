#pragma once
// Poses the low-poly soldier model from its animator's "AnimState" (0 idle, 1 walk,
// 2 run, 3 shoot): breathing, leg and arm swing, the rifle raised to shoot, and the
// ragdoll-like fall when the soldier dies.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::anim {
class Animator;
}

namespace fps {

// The animator states the pose reads.
inline constexpr const char* kAnimStateParameter = "AnimState";
inline constexpr const char* kAttackTrigger = "Attack";
inline constexpr const char* kFireStateName = "fire";  // the short recoil state "Attack" enters
enum SoldierAnimState { kAnimIdle = 0, kAnimWalk = 1, kAnimRun = 2, kAnimShoot = 3 };

class SoldierPose : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animator> animator;
  // The model's joints (children of the model root), set by the model builder.
  engine::ObjectRef hips, torso, head, left_arm, right_arm, left_leg, right_leg, rifle;
  // Read instead of the animator when none is set (a body posed by other code).
  int anim_state = kAnimIdle;
  float fall_duration = 0.7f;  // seconds from standing to lying still

  // Starts the fall: the body tips over and settles on the ground.
  void fall(float direction_yaw_degrees);
  bool fallen() const { return falling_; }
  // The state being shown (the animator's "AnimState", or anim_state without one).
  int shown_state() const;

  void late_update() override;

  static void reflect(engine::Reflect<SoldierPose>& r);

 private:
  // Joint angles in degrees (x pitch, y yaw, z roll) local to each joint's parent; the
  // rifle moves in the torso's space and the hands hold it while `hold` is 1.
  struct Posture {
    float hips_drop = 0;
    engine::Vec3 torso{0.0f};
    engine::Vec3 head{0.0f};
    engine::Vec3 left_leg{0.0f};
    engine::Vec3 right_leg{0.0f};
    float left_knee = 0;  // positive bends the shin back
    float right_knee = 0;
    engine::Vec3 rifle_position{0.0f};
    engine::Vec3 rifle_angles{0.0f};
    float hold = 1;  // 0: the arms hang limp (left_arm/right_arm) instead
    engine::Vec3 left_arm{0.0f};
    engine::Vec3 right_arm{0.0f};
  };
  void capture_rest();
  Posture target_posture(int state) const;
  void blend_toward(const Posture& target, float factor);
  void apply(const Posture& p, float recoil);
  float recoil_amount() const;
  void update_fall(float dt);

  float phase_ = 0;
  bool falling_ = false;
  float fall_time_ = 0;
  float fall_yaw_ = 0;
  float fall_twist_ = 0;     // yaw turned during the fall so the body lands front or back down
  bool face_down_ = false;

  bool rest_captured_ = false;
  engine::Vec3 hips_rest_{0.0f};
  engine::Vec3 left_shoulder_{0.0f};
  engine::Vec3 right_shoulder_{0.0f};
  engine::ObjectRef left_elbow_, right_elbow_, left_knee_, right_knee_;
  Posture current_;
  engine::Vec3 fall_start_position_{0.0f};
  engine::Quat fall_start_rotation_{1, 0, 0, 0};
};

}  // namespace fps
