#pragma once
// The quiet spinner: as `rotate`, but an axis it does not know turns nothing, unreported.
#include <string>

#include "engine/behaviour.h"

class rotate1 : public engine::Behaviour {
 public:
  std::string rotate_along = "y";
  float speed = 10;

  void update() override;
  static void reflect(engine::Reflect<rotate1>& r);
};
