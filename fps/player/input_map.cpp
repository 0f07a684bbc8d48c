#include "fps/player/input_map.h"

#include <array>
#include <optional>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/on_screen_button.h"
#include "engine/world.h"

namespace fps {
namespace {

using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::Input;
using engine::input::KeyCode;
using engine::input::TouchPhase;

constexpr float kTriggerThreshold = 0.5f;
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 800.0f;

// Key codes looked up once; name lookups per frame would compare strings.
struct Keys {
  KeyCode left_ctrl, left_shift, q, e, z, c, f, g, v, x, escape;
  std::array<KeyCode, 9> digits;
};

KeyCode code(std::string_view name) {
  std::optional<KeyCode> k = engine::input::key_from_name(name);
  return k ? *k : -1;
}

const Keys& keys() {
  static const Keys k = [] {
    Keys out{code("left ctrl"), code("left shift"), code("q"), code("e"), code("z"),
             code("c"),         code("f"),          code("g"), code("v"), code("x"), code("escape"), {}};
    const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (size_t i = 0; i < out.digits.size(); ++i) out.digits[i] = code(names[i]);
    return out;
  }();
  return k;
}

// Gamepad buttons that no named button of the input module carries (shoulders, stick
// clicks, the pad's arrows) are read directly.
bool pad_held(const engine::input::Input& in, GamepadButton b) { return in.gamepad_button(b); }
bool pad_down(const engine::input::Input& in, GamepadButton b) { return in.gamepad_button_down(b); }

// The mouse pressed an on-screen button that publishes `name` (a desktop player clicking
// the touch controls), as opposed to any other interface element.
bool pointer_on_control(const engine::ui::EventSystem* events, int pointer, std::string_view name) {
  if (!events) return false;
  engine::GameObject* pressed = events->pressed_object(pointer);
  if (!pressed) return false;
  auto* button = pressed->get<engine::ui::OnScreenButton>();
  return button && button->button_name == name && button->finger() == pointer;
}

}  // namespace

void InputMap::do_not_move(int finger_id) {
  blocked_finger_ = finger_id;
  if (look_finger_ == finger_id) look_finger_ = -1;
}

void InputMap::now_move() { blocked_finger_ = -1; }

void InputMap::on_enable() {
  if (!is_running(clearing_)) clearing_ = start_routine(clear_at_end_of_frame(), "clear_at_end_of_frame");
}

void InputMap::update() {
  if (!scripted) read_devices();
}

void InputMap::on_disable() {
  // Nothing stays held while the controls are off; a touch look in progress ends, and
  // the pointer is free for the interface again.
  if (auto* in = world().find_service<Input>(); in && cursor_locked_here_) in->set_cursor_locked(false);
  cursor_locked_here_ = false;
  clear_held();
  clear_edges();
  look_finger_ = -1;
}

engine::Routine InputMap::clear_at_end_of_frame() {
  for (;;) {
    co_await engine::end_of_frame();
    clear_edges();
  }
}

void InputMap::clear_edges() {
  fire_pressed = zoom_pressed = reload_pressed = jump_pressed = false;
  crouch_pressed = prone_pressed = use_pressed = camera_toggle_pressed = false;
  grenade_pressed = melee_pressed = next_weapon_pressed = false;
  select_weapon = -1;
  look_delta = engine::Vec2(0.0f);
}

void InputMap::clear_held() {
  move_x = move_y = 0;
  fire_held = zoom_held = sprint_held = false;
  lean_left_held = lean_right_held = camera_toggle_held = grenade_held = false;
  prev_fire_ = prev_zoom_ = prev_camera_ = prev_grenade_ = false;
}

void InputMap::read_devices() {
  Input& in = world().service<Input>();
  clear_edges();
  if (in.text_capture()) {
    // The console is typing: the player's controls are let go.
    clear_held();
    look_finger_ = -1;
    return;
  }
  const Keys& k = keys();
  const auto* events = world().find_service<engine::ui::EventSystem>();
  const float dt = world().time().delta_time;

  move_x = in.get_axis(kTouchMoveX);
  move_y = in.get_axis(kTouchMoveY);

  // The mouse is finger 0 of the interface: a press that lands on a control is not a shot.
  const bool mouse0 = in.get_mouse_button(0);
  const bool mouse0_down = in.get_mouse_button_down(0);
  const bool mouse_on_ui = (mouse0 || mouse0_down) && events && events->is_pointer_over_ui(0);

  // A click into the view takes the pointer for mouse look, as desktop shooters do; the
  // escape key gives it back to the interface.
  if (in.cursor_locked() && in.get_key_down(k.escape)) {
    in.set_cursor_locked(false);
    cursor_locked_here_ = false;
  } else if (mouse0_down && !mouse_on_ui && !in.cursor_locked()) {
    in.set_cursor_locked(true);
    cursor_locked_here_ = true;
  }
  const float right_trigger = in.gamepad_axis(GamepadAxis::RightTrigger);
  const float left_trigger = in.gamepad_axis(GamepadAxis::LeftTrigger);

  // "Fire1" also carries the mouse; while the mouse is on the interface only the
  // on-screen fire button under it counts.
  bool touch_fire = in.get_button(kTouchFire);
  if (mouse0 && mouse_on_ui) touch_fire = pointer_on_control(events, 0, kTouchFire);
  fire_held = ((mouse0 || mouse0_down) && !mouse_on_ui) || touch_fire || in.get_key(k.left_ctrl) ||
              right_trigger > kTriggerThreshold;
  fire_pressed = (fire_held && !prev_fire_) || (mouse0_down && !mouse_on_ui) || in.get_key_down(k.left_ctrl);

  // "Zoom" is also the z key, which lies prone here.
  const bool touch_zoom = in.get_button(kTouchScope) && !in.get_key(k.z);
  zoom_held = in.get_mouse_button(1) || in.get_mouse_button_down(1) || touch_zoom || left_trigger > kTriggerThreshold;
  zoom_pressed = (zoom_held && !prev_zoom_) || in.get_mouse_button_down(1);

  sprint_held = in.get_key(k.left_shift) || in.get_button(kTouchSprint) || pad_held(in, GamepadButton::LeftStick);
  lean_left_held = in.get_key(k.q) || pad_held(in, GamepadButton::DpadLeft);
  lean_right_held = in.get_key(k.e) || pad_held(in, GamepadButton::DpadRight);

  camera_toggle_held = in.get_key(k.v) || in.get_button(kTouchCamera) || pad_held(in, GamepadButton::Back);
  camera_toggle_pressed = (camera_toggle_held && !prev_camera_) || in.get_key_down(k.v) ||
                          in.get_button_down(kTouchCamera) || pad_down(in, GamepadButton::Back);
  grenade_held = in.get_key(k.g) || in.get_button(kTouchGrenade) || pad_held(in, GamepadButton::RightShoulder);
  grenade_pressed = (grenade_held && !prev_grenade_) || in.get_key_down(k.g) || in.get_button_down(kTouchGrenade) ||
                    pad_down(in, GamepadButton::RightShoulder);

  // These named buttons already carry our keys and pad buttons (r / X, space / A, c / B).
  reload_pressed = in.get_button_down(kTouchReload);
  jump_pressed = in.get_button_down(kTouchJump);
  crouch_pressed = in.get_button_down(kTouchCrouch);
  // "Switch" is also the q key, which leans left here.
  next_weapon_pressed = in.get_button_down(kTouchSwitch) && !in.get_key(k.q);

  prone_pressed = in.get_key_down(k.z) || pad_down(in, GamepadButton::DpadDown);
  use_pressed = in.get_key_down(k.f) || in.get_button_down(kTouchUse) || pad_down(in, GamepadButton::DpadUp);
  melee_pressed = in.get_mouse_button_down(2) || in.get_key_down(k.x) || pad_down(in, GamepadButton::RightStick);
  for (size_t i = 0; i < k.digits.size(); ++i)
    if (in.get_key_down(k.digits[i])) select_weapon = static_cast<int>(i);

  prev_fire_ = fire_held;
  prev_zoom_ = zoom_held;
  prev_camera_ = camera_toggle_held;
  prev_grenade_ = grenade_held;

  engine::Vec2 look(0.0f);
  if (!(mouse0 && mouse_on_ui)) look += in.mouse_delta() * mouse_degrees_per_pixel;
  look += engine::Vec2(in.gamepad_axis(GamepadAxis::RightX), -in.gamepad_axis(GamepadAxis::RightY)) *
          (stick_degrees_per_second * dt);
  read_touch_look(look);
  look_delta = look;
}

void InputMap::read_touch_look(engine::Vec2& look) {
  Input& in = world().service<Input>();
  const auto* events = world().find_service<engine::ui::EventSystem>();
  const engine::Screen& screen = world().service<engine::Screen>();
  const engine::Vec2 to_reference(screen.width > 0 ? kReferenceWidth / static_cast<float>(screen.width) : 1.0f,
                                  screen.height > 0 ? kReferenceHeight / static_cast<float>(screen.height) : 1.0f);
  // While the mouse button is down, finger 0 is the mouse, which looks through mouse_delta.
  const bool mouse_finger = in.get_mouse_button(0) || in.get_mouse_button_up(0);

  for (const engine::input::Touch& t : in.touches()) {
    if (t.finger_id == blocked_finger_) continue;
    if (t.finger_id == 0 && mouse_finger) continue;
    if (t.phase == TouchPhase::Began && look_finger_ < 0 && !(events && events->is_pointer_over_ui(t.finger_id)))
      look_finger_ = t.finger_id;
    if (t.finger_id != look_finger_) continue;
    look += t.delta * to_reference * touch_degrees_per_pixel;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) look_finger_ = -1;
  }
  if (look_finger_ >= 0 && !in.find_touch(look_finger_)) look_finger_ = -1;
}

void InputMap::reflect(engine::Reflect<InputMap>& r) {
  r.name("InputMap");
  r.method("do_not_move", &InputMap::do_not_move);
  r.method("now_move", &InputMap::now_move);
  r.field("move_x", &InputMap::move_x);
  r.field("move_y", &InputMap::move_y);
  r.field("fire_held", &InputMap::fire_held);
  r.field("zoom_held", &InputMap::zoom_held);
  r.field("sprint_held", &InputMap::sprint_held);
  r.field("lean_left_held", &InputMap::lean_left_held);
  r.field("lean_right_held", &InputMap::lean_right_held);
  r.field("camera_toggle_held", &InputMap::camera_toggle_held);
  r.field("grenade_held", &InputMap::grenade_held);
  r.field("fire_pressed", &InputMap::fire_pressed);
  r.field("zoom_pressed", &InputMap::zoom_pressed);
  r.field("reload_pressed", &InputMap::reload_pressed);
  r.field("jump_pressed", &InputMap::jump_pressed);
  r.field("crouch_pressed", &InputMap::crouch_pressed);
  r.field("prone_pressed", &InputMap::prone_pressed);
  r.field("use_pressed", &InputMap::use_pressed);
  r.field("camera_toggle_pressed", &InputMap::camera_toggle_pressed);
  r.field("grenade_pressed", &InputMap::grenade_pressed);
  r.field("melee_pressed", &InputMap::melee_pressed);
  r.field("next_weapon_pressed", &InputMap::next_weapon_pressed);
  r.field("select_weapon", &InputMap::select_weapon);
  r.field("mouse_degrees_per_pixel", &InputMap::mouse_degrees_per_pixel);
  r.field("stick_degrees_per_second", &InputMap::stick_degrees_per_second);
  r.field("touch_degrees_per_pixel", &InputMap::touch_degrees_per_pixel);
  r.field("scripted", &InputMap::scripted);
}

}  // namespace fps
