#pragma once
// World-wide lighting and fog, a world service.
#include "engine/math.h"

namespace engine {
class World;
}

namespace engine::render {

enum class FogMode { Off = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// A gradient dome drawn behind everything a camera that clears to a colour sees: the
// horizon colour below, the zenith colour above, the sun where the scene's directional
// light comes from, and a layer of drifting clouds.
struct SkySettings {
  bool enabled = false;
  Color zenith{0.28f, 0.48f, 0.78f, 1.0f};
  Color horizon{0.72f, 0.8f, 0.88f, 1.0f};
  Color ground{0.45f, 0.44f, 0.4f, 1.0f};  // below the horizon
  Color sun{1.0f, 0.94f, 0.8f, 1.0f};
  float sun_size = 0.9994f;   // cosine of the disc's angular radius
  float cloud_cover = 0.45f;  // 0 clear .. 1 overcast
  Color cloud{1.0f, 1.0f, 1.0f, 1.0f};
  float cloud_speed = 0.004f;  // texture tiles per second of real time
};

// Sun shadows: a depth map from the scene's directional light, fitted each frame around
// what the main camera sees up to `distance`, sampled with a soft edge.
struct ShadowSettings {
  bool enabled = false;
  int resolution = 2048;   // texels a side
  float distance = 60.0f;  // metres from the camera; shadows fade out before it
  int taps = 4;            // 1: the hardware's 2 x 2 filter only; 4: a softer edge
  float softness = 1.25f;  // tap spread in texels
  float strength = 0.8f;   // 1: the sun's light is fully blocked in shadow
};

struct RenderSettings {
  explicit RenderSettings(World&) {}

  Color ambient_light{0.35f, 0.35f, 0.40f, 1.0f};
  // Hemisphere ambient: surfaces facing up take `ambient_sky`, facing down `ambient_ground`,
  // sideways the mean of the two. Unset (alpha 0), `ambient_light` lights all alike.
  Color ambient_sky{0, 0, 0, 0};
  Color ambient_ground{0, 0, 0, 0};
  SkySettings sky;
  ShadowSettings shadows;
  float max_anisotropy = 8.0f;  // for trilinear textures, where the device offers it; 1 = off
  FogMode fog = FogMode::Off;
  Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_start = 0.0f;    // linear
  float fog_end = 300.0f;    // linear
  float fog_density = 0.01f; // exponential

  // How much of a surface at `distance` stays visible: 1 = no fog.
  float fog_factor(float distance) const;
  // The ambient light on a surface with unit normal `n`, as the shader computes it.
  Color ambient_for(const Vec3& n) const;
};

}  // namespace engine::render
