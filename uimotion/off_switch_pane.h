#pragma once
// A close button's target: hides its own object.
#include "engine/behaviour.h"

class OffSwitchPane : public engine::Behaviour {
 public:
  void OffThis();
  static void reflect(engine::Reflect<OffSwitchPane>& r);
};
