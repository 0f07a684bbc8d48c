/*
 * Stamps the frame of each actual change of held; repeated presses or releases move no edge.
 */
#include "engine/input/button_state.h"

namespace engine::input {

void ButtonState::press(uint64_t frame) {
  if (held) return;
  held = true;
  down_frame = frame;
}

void ButtonState::release(uint64_t frame) {
  if (!held) return;
  held = false;
  up_frame = frame;
}

}  // namespace engine::input
