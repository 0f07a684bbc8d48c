#pragma once
// An ad label that shows only when the ad setting is above 1.
#include "engine/behaviour.h"

class AdLabel : public engine::Behaviour {
 public:
  void awake() override { check(); }
  void on_enable() override { check(); }
  void start() override { check(); }
  static void reflect(engine::Reflect<AdLabel>& r) { r.name("AdLabel"); }

 private:
  void check();
};
