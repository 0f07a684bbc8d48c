#pragma once
// Keys, mouse, touches, gamepad and named axes and buttons for one world. A world
// service that runs first in every frame: it drains the window's events (when a window
// exists) and the injected ones, in arrival order, and fixes the state game code reads
// for the rest of the frame.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/button_state.h"
#include "engine/input/input_event.h"
#include "engine/input/key_codes.h"
#include "engine/input/touch.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::input {

class SdlEventSource;

class Input final : public System {
 public:
  explicit Input(World& world);
  ~Input() override;
  int order() const override { return -1000; }
  void begin_frame(World& world) override;
  void end_frame(World& world) override;

  // Keys by name ("w", "space", "left shift", "`"). Unknown names read as not pressed.
  bool get_key(std::string_view name) const;
  bool get_key_down(std::string_view name) const;
  bool get_key_up(std::string_view name) const;
  bool get_key(KeyCode key) const;
  bool get_key_down(KeyCode key) const;
  bool get_key_up(KeyCode key) const;
  bool any_key() const;
  bool any_key_down() const;

  // Mouse buttons 0 left, 1 right, 2 middle; position in window pixels from the bottom-left.
  bool get_mouse_button(int button) const;
  bool get_mouse_button_down(int button) const;
  bool get_mouse_button_up(int button) const;
  Vec2 mouse_position() const { return mouse_position_; }
  Vec2 mouse_delta() const { return mouse_delta_; }
  float mouse_wheel() const { return wheel_; }
  bool mouse_present() const { return mouse_present_; }

  // Touches of this frame, the left mouse button included as finger 0.
  std::span<const Touch> touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch* find_touch(int finger_id) const;

  // Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel") and
  // buttons ("Fire1", "Fire2", "Fire3", "Jump", "Crouch", "Reload", "Zoom", "Switch",
  // "Submit", "Cancel", "Pause"; any other name works for on-screen buttons).
  float get_axis(std::string_view name) const;      // keys smoothed, sticks and on-screen controls raw
  float get_axis_raw(std::string_view name) const;  // keys as -1, 0, 1
  bool get_button(std::string_view name) const;
  bool get_button_down(std::string_view name) const;
  bool get_button_up(std::string_view name) const;

  // On-screen controls. A held axis keeps its value until changed; a delta axis
  // ("Mouse X", "Mouse Scroll Wheel") adds to the next frame's amount only.
  void set_virtual_axis(std::string_view name, float value);
  void add_virtual_axis_delta(std::string_view name, float amount);
  void set_virtual_button(std::string_view name, bool held);  // takes effect at once

  // Text typed this frame (UTF-8). While text capture is on, key queries of game code read
  // as released and named buttons stay up; the console overlay reads the *_raw forms.
  std::string_view text_input() const { return text_; }
  void set_text_capture(bool on);
  bool text_capture() const { return text_capture_; }

  // A locked cursor is hidden and held in the window; mouse motion goes on at the edges
  // (mouse look on a desktop) and its clicks reach no interface. Losing the focus or
  // starting text capture unlocks it. Without a window only the flag changes.
  void set_cursor_locked(bool locked);
  bool cursor_locked() const { return cursor_locked_; }
  bool get_key_down_raw(KeyCode key) const;
  bool get_key_raw(KeyCode key) const;

  // Injected input: processed at the next frame start exactly like window events.
  bool inject_key(std::string_view name, bool down);  // false for an unknown key name
  void inject_mouse_button(int button, bool down, Vec2 position);
  void inject_mouse_move(Vec2 position);
  void inject_wheel(float lines);
  void inject_touch(InputEventType type, int finger_id, Vec2 position);  // TouchDown/Move/Up/Cancel
  void inject_gamepad_axis(GamepadAxis axis, float value);
  void inject_gamepad_button(GamepadButton button, bool down);
  void inject_focus(bool focused);
  void inject_text(std::string_view utf8);
  void inject(const InputEvent& event);

  bool gamepad_connected() const { return gamepad_connected_; }
  float gamepad_axis(GamepadAxis axis) const;
  // Every pad button, also those no named button carries (shoulders, stick clicks, arrows).
  bool gamepad_button(GamepadButton button) const;
  bool gamepad_button_down(GamepadButton button) const;
  bool focused() const { return focused_; }
  bool quit_requested() const { return quit_requested_; }
  uint64_t frame() const { return frame_; }
  // Raw SDL events (const SDL_Event*) for modules that watch window events.
  void set_window_event_observer(std::function<void(const void*)> observer);

 private:
  struct VirtualButton {
    std::string name;
    ButtonState state;
  };
  struct VirtualAxis {
    float held = 0;
    float pending_delta = 0;
    float delta = 0;
  };

  void apply(const InputEvent& e);
  void touch_event(InputEventType type, int finger, Vec2 position);
  void release_everything();
  void move_mouse_to(Vec2 position);
  void update_axes(float dt);
  bool binding_held(int button) const;
  bool binding_edge(int button, bool down) const;
  const VirtualButton* find_virtual(std::string_view name) const;
  float digital_axis(int axis) const;
  void warn_unknown(std::string_view what, std::string_view name) const;

  World& world_;
  std::unique_ptr<SdlEventSource> sdl_;
  uint64_t frame_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> processing_;
  std::vector<InputEvent> deferred_;  // touch ends of touches that began in the same frame

  std::vector<ButtonState> keys_;
  ButtonState mouse_[3];
  ButtonState pads_[static_cast<int>(GamepadButton::Count)];
  float pad_axes_[static_cast<int>(GamepadAxis::Count)] = {};
  bool gamepad_connected_ = false;

  Vec2 mouse_position_{0.0f};
  Vec2 mouse_delta_{0.0f};
  float wheel_ = 0;
  bool mouse_present_ = false;
  bool mouse_tracking_ = false;  // a position is known, so the next one is a motion
  bool cursor_locked_ = false;
  std::vector<Touch> touches_;

  std::vector<float> smoothed_;     // per axis binding
  std::vector<VirtualAxis> virtual_axes_;  // per axis binding
  std::vector<bool> button_prev_;   // per button binding: held when the previous frame ended
  std::vector<bool> held_at_end_;
  std::vector<VirtualButton> virtual_buttons_;

  std::string text_;
  bool text_capture_ = false;
  bool focused_ = true;
  bool quit_requested_ = false;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine::input
