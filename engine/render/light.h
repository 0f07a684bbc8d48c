#pragma once
// The scene's directional light: it shines along its object's forward axis.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::render {

class Light : public Behaviour {
 public:
  Color color = Color::white();
  float intensity = 1.0f;

  Vec3 direction() const;  // where the light travels, unit length

  void on_enable() override;
  void on_disable() override;
  static void reflect(Reflect<Light>& r);
};

}  // namespace engine::render
