#pragma once
// `Rotate`, the fast spinner: 1000 degrees a second about its own z axis. (Its file is
// not named after it: rotate.h holds the configurable spinner `rotate`.)
#include "engine/behaviour.h"

class Rotate : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 1000;

  void update() override;
  static void reflect(engine::Reflect<Rotate>& r);
};
