#pragma once
// The fixed map of named axes and buttons to keys, mouse and gamepad. Small on purpose:
// the game reads a handful of names and the on-screen controls feed the same names.
#include <array>
#include <span>
#include <string_view>

#include "engine/input/input_event.h"

namespace engine::input {

enum class AxisSource : uint8_t { None, MouseX, MouseY, Wheel };

struct AxisBinding {
  std::string_view name;
  std::array<std::string_view, 2> positive_keys;
  std::array<std::string_view, 2> negative_keys;
  GamepadAxis stick = GamepadAxis::Count;  // Count: none
  float stick_scale = 1.0f;                // sign flips the stick's y to "up is positive"
  AxisSource source = AxisSource::None;
  float source_scale = 1.0f;
  bool delta = false;  // a per-frame amount (mouse, wheel) rather than a held position
};

struct ButtonBinding {
  std::string_view name;
  std::array<std::string_view, 2> keys;
  int mouse_button = -1;
  std::array<GamepadButton, 2> gamepad{GamepadButton::Count, GamepadButton::Count};
};

std::span<const AxisBinding> axis_bindings();
std::span<const ButtonBinding> button_bindings();
int find_axis(std::string_view name);    // -1 when unknown
int find_button(std::string_view name);  // -1 when unknown

}  // namespace engine::input
