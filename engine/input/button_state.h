#pragma once
// A two-state control with exact "down this frame" / "up this frame" edges: a press and a
// release inside one frame report both edges in that frame and nothing in the next.
#include <cstdint>

namespace engine::input {

struct ButtonState {
  bool held = false;
  uint64_t down_frame = 0;
  uint64_t up_frame = 0;

  void press(uint64_t frame);
  void release(uint64_t frame);
  bool down(uint64_t frame) const { return down_frame == frame && frame != 0; }
  bool up(uint64_t frame) const { return up_frame == frame && frame != 0; }
};

}  // namespace engine::input
