#pragma once
// A light. A directional light (the sun) shines along its object's forward axis and is
// the one that casts shadows; a point light lights what is within `range` of its object,
// falling off to nothing at the edge (muzzle flashes, explosions). The renderer takes the
// first directional light and the four nearest point lights of positive intensity.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::render {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 8.0f;  // point lights

  Vec3 direction() const;  // where the light travels, unit length

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<Light>& r);
};

}  // namespace engine::render
