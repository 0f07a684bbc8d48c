#pragma once
// The step the movers, faders and popups share: a blend of the current value toward the
// goal by a fraction, and the pause rule that keeps interface motion going while the game
// is frozen.
#include "engine/math.h"

namespace uimotion {

// At or below this time scale the game counts as paused and motion advances a fixed
// step per frame instead of by frame time.
inline constexpr float kPausedTimeScale = 0.1f;
// Progress this close to 1 counts as finished: a fixed step summed in floats may land a
// hair short of 1, and the motion must still end on the frame it is due.
inline constexpr float kDone = 1.0f - 1e-4f;

inline engine::Vec3 blend(const engine::Vec3& current, const engine::Vec3& target, float fraction) {
  return current + (target - current) * fraction;
}
inline engine::Color blend(const engine::Color& c, const engine::Color& t, float f) {
  return {c.r + (t.r - c.r) * f, c.g + (t.g - c.g) * f, c.b + (t.b - c.b) * f, c.a + (t.a - c.a) * f};
}
inline engine::Color with_alpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace uimotion
