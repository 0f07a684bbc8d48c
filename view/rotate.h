#pragma once
// Spins its object about its own `rotate_along` axis (see spin_axis.h) by `speed` degrees.
// An axis it does not know turns nothing and is reported once.
#include <string>

#include "engine/behaviour.h"

class rotate : public engine::Behaviour {
 public:
  std::string rotate_along = "y";
  float speed = 10;

  void update() override;
  static void reflect(engine::Reflect<rotate>& r);

 private:
  bool warned_ = false;
};
