#pragma once
// An element that shows only when the ad setting is not 0.
#include "engine/behaviour.h"

class can_enable : public engine::Behaviour {
 public:
  void on_enable() override { check(); }
  void start() override { check(); }
  static void reflect(engine::Reflect<can_enable>& r) { r.name("can_enable"); }

 private:
  void check();
};
