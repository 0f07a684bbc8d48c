#pragma once
// The player's walker: a character capsule that walks, runs, sprints, crouches, lies
// prone, jumps and leans, with gravity. Moves relative to the view's yaw. Also keeps the
// eye height the camera follows and the lean point that soldiers aim at when the player
// peeks around a corner.
//
// The body's origin is the capsule's centre. Changing stance eases the capsule height and
// keeps the feet where they are (the body moves by half the change); standing up needs
// room above. The body turns with the view's yaw, so its right is the view's right.
#include <functional>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::physics {
class CharacterController;
class SphereCollider;
}  // namespace engine::physics

namespace fps {

class InputMap;
class LookInput;
class WeaponRack;
class PlayerAvatar;

inline constexpr float kDefaultPlayerSpeed = 19.0f;
inline constexpr const char* kPlayerSpeedKey = "PlayerSen";
inline constexpr float kDefaultPlayerSpeedFactor = 0.5f;

class PlayerMover : public engine::Behaviour {
 public:
  engine::Ref<InputMap> input_map;
  engine::Ref<LookInput> look_input;
  engine::Ref<WeaponRack> weapon_rack;
  engine::ObjectRef main_object;  // the rig's root; the body stays its child
  engine::Ref<engine::physics::CharacterController> capsule;
  engine::ObjectRef lean_object;  // moves sideways at head height while leaning
  engine::Ref<engine::physics::SphereCollider> lean_collider;

  // The game's base speed (19 unless the game says otherwise).
  std::function<float()> base_speed;

  // Speeds in units per second. walk_speed is the result of the speed rule:
  // base × "PlayerSen" × (1 − current weapon weight percentage / 100).
  float walk_speed = 9.5f;
  float run_multiplier = 1.0f;     // the normal pace is the walk speed itself
  float sprint_multiplier = 1.6f;
  float crouch_multiplier = 0.45f;
  float prone_multiplier = 0.2f;
  float zoom_multiplier = 0.5f;    // while the sights are up
  float backward_multiplier = 0.8f;
  float jump_speed = 7.0f;
  float gravity = 24.0f;

  // Capsule heights and eye heights above the capsule's centre for each stance.
  float stand_height = 1.8f;
  float crouch_height = 1.1f;
  float prone_height = 0.5f;
  float stance_speed = 3.0f;     // units of capsule height per second between stances
  float stand_eye = 0.7f;
  float crouch_eye = 0.25f;
  float prone_eye = -0.1f;
  float mid_pos = 0.7f;          // current eye height above the body origin (camera reads)
  float cam_damp_time = 0.1f;    // smoothing time the camera uses for mid_pos

  // Lean: lean_amount 0..1 (how far), lean_pos signed sideways offset in units (right +).
  float lean_distance = 0.45f;
  float lean_speed = 4.0f;
  float lean_amount = 0;
  float lean_pos = 0;

  // State read by the camera, the sights and the soldiers.
  bool moving = false;
  bool sprint_active = false;
  bool crouched = false;
  bool prone = false;
  bool swimming = false;  // no water in our maps; kept for the camera's swim values
  bool jumping = false;
  bool grounded = true;
  float falling_distance = 0;  // height fallen since the top of this time in the air (0 on the ground)
  float drop_time = -10;        // game time the player last landed from a fall or respawned
  engine::Vec3 velocity{0.0f};
  bool can_move = true;         // false after death: no input is taken

  // Re-applies the speed rule 0.5 s later (the weapon may still be switching).
  void update_speed();
  // The speed rule now.
  void apply_speed();
  // Stops all motion and clears stances (death, respawn).
  void stop();
  // The capsule height of the stance asked for now (it eases there at stance_speed).
  float stance_height() const;

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<PlayerMover>& r);

 private:
  void take_stance_input(const InputMap& in);
  bool room_to_grow(float height) const;
  void ease_stance(float dt);
  void place_lean(float dt, float want);
  float eye_for_height(float height) const;
  void set_capsule_height(engine::physics::CharacterController& cc, float height);
  float now() const;

  engine::Ref<PlayerAvatar> avatar_;
  float vertical_speed_ = 0;
  float fall_start_y_ = 0;
  bool was_grounded_ = true;
  float height_ = 1.8f;  // the capsule's height now
  float radius_ = 0.5f;  // the capsule's radius standing
  float lean_ = 0;       // signed lean, -1 full left .. 1 full right
};

}  // namespace fps
