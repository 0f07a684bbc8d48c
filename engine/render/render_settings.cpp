/*
 * Evaluates fog and ambient light on the CPU, purely from the current settings and one argument.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Mirrors the fragment shader, so tests and game code can reason about fog without a window.
float RenderSettings::fog_factor(float d) const {
  switch (fog) {
    case FogMode::Linear:
      // An empty or reversed range becomes a hard step at fog_start, which also avoids dividing by
      // zero.
      if (fog_end <= fog_start) return d < fog_start ? 1.0f : 0.0f;
      return std::clamp((fog_end - d) / (fog_end - fog_start), 0.0f, 1.0f);
    case FogMode::Exponential:
      return std::clamp(std::exp(-fog_density * d), 0.0f, 1.0f);
    case FogMode::ExponentialSquared: {
      float x = fog_density * d;
      return std::clamp(std::exp(-x * x), 0.0f, 1.0f);
    }
    case FogMode::Off:
      break;
  }
  return 1.0f;
}

Color RenderSettings::ambient_for(const Vec3& n) const {
  // One alpha above zero is enough to switch to the blend, where t is 0 facing down, 0.5 sideways
  // and 1 facing up.
  if (ambient_sky.a <= 0.0f && ambient_ground.a <= 0.0f) return ambient_light;
  const float t = std::clamp(n.y * 0.5f + 0.5f, 0.0f, 1.0f);
  return {ambient_ground.r + (ambient_sky.r - ambient_ground.r) * t,
          ambient_ground.g + (ambient_sky.g - ambient_ground.g) * t,
          ambient_ground.b + (ambient_sky.b - ambient_ground.b) * t, 1.0f};
}

}  // namespace engine::render
