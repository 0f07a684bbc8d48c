#pragma once
// One finger on the screen, as the frame sees it.
#include "engine/math.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int finger_id = 0;
  Vec2 position{0.0f};        // window pixels from the bottom-left
  Vec2 delta{0.0f};           // movement since the previous frame
  Vec2 start_position{0.0f};  // where the finger went down
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::input
