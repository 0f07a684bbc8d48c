#pragma once
// A raw input event, from the window system or injected; both take the same path at the
// next frame start. Fixed size, so queueing allocates nothing once warmed up.
#include <cstdint>

#include "engine/math.h"

namespace engine::input {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton : uint8_t {
  A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger, Count
};

enum class InputEventType : uint8_t {
  KeyDown, KeyUp,
  MouseDown, MouseUp, MouseMove, Wheel,
  TouchDown, TouchMove, TouchUp, TouchCancel,
  GamepadAxisMotion, GamepadButtonDown, GamepadButtonUp, GamepadConnected, GamepadDisconnected,
  FocusLost, FocusGained, Text, Quit
};

struct InputEvent {
  InputEventType type = InputEventType::Quit;
  int code = 0;       // key, mouse button, finger id, gamepad axis or button
  Vec2 position{0.0f};  // window pixels from the bottom-left
  float value = 0;    // wheel lines, axis value in [-1, 1]
  char text[32] = {};  // UTF-8, for Text
};

}  // namespace engine::input
