#pragma once
// Gives its camera a view distance for layer 29 (`Val`; 0 or less is the far plane) and
// keeps it current every frame, so the setting can be tuned live. The distances are
// written to the log once, when it starts.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::render {
class Camera;
}

class CamFarHandler : public engine::Behaviour {
 public:
  static constexpr int kLayer = 29;
  float Val = -20;
  engine::Ref<engine::render::Camera> camera;  // the own camera
  std::vector<float> distances;                // one a layer, 32

  void start() override;
  void update() override;
  static void reflect(engine::Reflect<CamFarHandler>& r);
};
