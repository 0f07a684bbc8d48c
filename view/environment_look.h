#pragma once
// How an environment of a map is lit: its sky, sun, ambient light and fog colour. On the
// environment's root, so choosing the environment (activating it) lights the world for it.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::render {
class Light;
}

class EnvironmentLook : public engine::Behaviour {
 public:
  engine::Color zenith{0.28f, 0.48f, 0.78f, 1};
  engine::Color horizon{0.66f, 0.74f, 0.82f, 1};  // and the fog
  engine::Color below{0.45f, 0.44f, 0.4f, 1};
  engine::Vec3 sun_angles{52, -35, 0};  // the sun's euler angles
  engine::Color sun_color{1.0f, 0.95f, 0.85f, 1};
  float sun_intensity = 0.95f;
  engine::Color ambient_sky{0.5f, 0.54f, 0.6f, 1};
  engine::Color ambient_ground{0.34f, 0.31f, 0.27f, 1};
  float cloud_cover = 0.45f;
  engine::Ref<engine::render::Light> sun;

  void on_enable() override;
  // Writes the look into the world's settings and the sun (also callable from the console).
  void Apply();

  static void reflect(engine::Reflect<EnvironmentLook>& r);
};
