/*
 * Holds two fixed tables that tie each named axis and button to its keys, mouse input and gamepad
 * input, with lookup by name. A caller turns a name into an index once through a find function,
 * then uses that index in the span returned by the matching accessor. The tables are constant, so
 * nothing here changes at run time.
 */
#include "engine/input/input_bindings.h"

namespace engine::input {
namespace {

using GA = GamepadAxis;
using GB = GamepadButton;

// Mouse deltas are scaled like a desktop engine's default axes (0.1 per pixel), so look
// code tuned for that feel works unchanged.
const AxisBinding kAxes[] = {
    {"Horizontal", {"d", "right"}, {"a", "left"}, GA::LeftX, 1.0f, AxisSource::None, 1.0f, false},
    {"Vertical", {"w", "up"}, {"s", "down"}, GA::LeftY, -1.0f, AxisSource::None, 1.0f, false},
    {"Mouse X", {}, {}, GA::RightX, 1.0f, AxisSource::MouseX, 0.1f, true},
    {"Mouse Y", {}, {}, GA::RightY, -1.0f, AxisSource::MouseY, 0.1f, true},
    {"Mouse Scroll Wheel", {}, {}, GA::Count, 1.0f, AxisSource::Wheel, 0.1f, true},
};

// GamepadButton::Count fills an unused gamepad slot and -1 means no mouse button, so a reader must
// test for both before using them as codes.
const ButtonBinding kButtons[] = {
    {"Fire1", {"left ctrl", ""}, 0, {GB::RightTrigger, GB::Count}},
    {"Fire2", {"left alt", ""}, 1, {GB::LeftTrigger, GB::Count}},
    {"Fire3", {"left shift", ""}, 2, {GB::Count, GB::Count}},
    {"Jump", {"space", ""}, -1, {GB::A, GB::Count}},
    {"Crouch", {"c", ""}, -1, {GB::B, GB::Count}},
    {"Reload", {"r", ""}, -1, {GB::X, GB::Count}},
    {"Zoom", {"z", ""}, -1, {GB::LeftShoulder, GB::Count}},
    {"Switch", {"q", ""}, -1, {GB::Y, GB::Count}},
    {"Submit", {"return", "enter"}, -1, {GB::A, GB::Count}},
    {"Cancel", {"escape", ""}, -1, {GB::B, GB::Back}},
    {"Pause", {"p", "escape"}, -1, {GB::Start, GB::Count}},
};

}  // namespace

std::span<const AxisBinding> axis_bindings() { return kAxes; }
std::span<const ButtonBinding> button_bindings() { return kButtons; }

// The result is a position in axis_bindings(), so "Vertical" gives 1. The match is exact and
// case-sensitive.
int find_axis(std::string_view name) {
  for (size_t i = 0; i < std::size(kAxes); ++i)
    if (kAxes[i].name == name) return static_cast<int>(i);
  return -1;
}

int find_button(std::string_view name) {
  for (size_t i = 0; i < std::size(kButtons); ++i)
    if (kButtons[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::input
