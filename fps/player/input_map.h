#pragma once
// The player's input state for one frame, gathered from keyboard and mouse, gamepad and
// the on-screen touch controls (named buttons and axes of the input module), or written
// by a script when `scripted` is set. Every player component reads its controls here and
// nowhere else, so a control scheme is added in one place.
//
// Edge flags, `select_weapon` and `look_delta` last one frame: they are cleared at the end
// of the frame (after rendering and the GUI pass), so a script that sets fire_pressed
// before a frame has it seen by every reader of that frame, and by no later frame.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace fps {

// Names of the on-screen controls' buttons and axes (engine::ui::OnScreenButton and
// OnScreenJoystick publish under these).
inline constexpr const char* kTouchMoveX = "Horizontal";
inline constexpr const char* kTouchMoveY = "Vertical";
inline constexpr const char* kTouchFire = "Fire1";
inline constexpr const char* kTouchScope = "Zoom";
inline constexpr const char* kTouchJump = "Jump";
inline constexpr const char* kTouchCrouch = "Crouch";
inline constexpr const char* kTouchReload = "Reload";
inline constexpr const char* kTouchSwitch = "Switch";
inline constexpr const char* kTouchGrenade = "Grenade";
inline constexpr const char* kTouchUse = "Use";
inline constexpr const char* kTouchCamera = "Camera";
inline constexpr const char* kTouchSprint = "Sprint";

class InputMap : public engine::Behaviour {
 public:
  // Held controls. Movement is in [-1, 1] per axis, forward and right positive.
  float move_x = 0;
  float move_y = 0;
  bool fire_held = false;
  bool zoom_held = false;  // right mouse button / scope button: the sights are up while held
  bool sprint_held = false;
  bool lean_left_held = false;
  bool lean_right_held = false;
  bool camera_toggle_held = false;
  bool grenade_held = false;

  // Edges: true only on the frame the control went down.
  bool fire_pressed = false;
  bool zoom_pressed = false;
  bool reload_pressed = false;
  bool jump_pressed = false;
  bool crouch_pressed = false;  // toggles crouching
  bool prone_pressed = false;   // toggles lying prone
  bool use_pressed = false;
  bool camera_toggle_pressed = false;
  bool grenade_pressed = false;
  bool melee_pressed = false;
  bool next_weapon_pressed = false;
  int select_weapon = -1;  // 0-based rack slot chosen with the number keys this frame, -1 none

  // Look motion this frame in degrees before sensitivity (mouse, right stick, touch drag);
  // x turns right, y looks up.
  engine::Vec2 look_delta{0.0f};

  // Tuning of the look sources.
  float mouse_degrees_per_pixel = 0.15f;
  float stick_degrees_per_second = 180.0f;
  float touch_degrees_per_pixel = 0.2f;  // per pixel of the 1280 x 800 reference screen

  // A script (autoplay, tests) writes the fields itself; the devices are not read.
  bool scripted = false;

  // Touch look: a finger that goes down on no on-screen control turns the view while it
  // moves. "do_not_move" hands a finger to another control (the zoom dial): it never
  // turns the view until "now_move" gives the touch look back.
  void do_not_move(int finger_id);
  void now_move();
  int blocked_finger() const { return blocked_finger_; }
  int look_finger() const { return look_finger_; }

  void on_enable() override;
  void update() override;
  void on_disable() override;

  static void reflect(engine::Reflect<InputMap>& r);

 private:
  void read_devices();
  void read_touch_look(engine::Vec2& look);
  void clear_edges();
  void clear_held();
  engine::Routine clear_at_end_of_frame();

  bool cursor_locked_here_ = false;  // this map took the pointer, so it gives it back
  int blocked_finger_ = -1;
  int look_finger_ = -1;
  engine::RoutineId clearing_;
  // Held states of the previous frame, for edges of controls read as held only.
  bool prev_fire_ = false;
  bool prev_zoom_ = false;
  bool prev_camera_ = false;
  bool prev_grenade_ = false;
};

}  // namespace fps
