#pragma once
// The slow camera over the menu's backdrop: it circles the point it looks at, at a
// height, on real time so it keeps moving whatever the time scale.
#include "engine/behaviour.h"
#include "engine/math.h"

class BackdropCamera : public engine::Behaviour {
 public:
  engine::Vec3 centre{0, 0, 0};
  float radius = 40;
  float height = 14;
  float degrees_per_second = 2.5f;
  float angle = 30;  // degrees round the centre, from +z

  void start() override { place(); }
  void update() override;
  void place();

  static void reflect(engine::Reflect<BackdropCamera>& r);
};
