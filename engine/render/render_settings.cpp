#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Mirrors the fragment shader, so tests and game code can reason about fog without a window.
float RenderSettings::fog_factor(float d) const {
  switch (fog) {
    case FogMode::Linear:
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

}  // namespace engine::render
