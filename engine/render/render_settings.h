#pragma once
// World-wide lighting and fog, a world service.
#include "engine/math.h"

namespace engine {
class World;
}

namespace engine::render {

enum class FogMode { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  explicit RenderSettings(World&) {}

  Color ambient_light{0.35f, 0.35f, 0.40f, 1.0f};
  FogMode fog = FogMode::Off;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_start = 0.0f;    // linear
  float fog_end = 300.0f;    // linear
  float fog_density = 0.01f; // exponential

  // How much of a surface at `distance` stays visible: 1 = no fog.
  float fog_factor(float distance) const;
};

}  // namespace engine::render
