#pragma once
// Reports the first start of each level, in order, once per scene.
#include "engine/behaviour.h"

class level_Start_analytics : public engine::Behaviour {
 public:
  void start() override;
  static void reflect(engine::Reflect<level_Start_analytics>& r) { r.name("level_Start_analytics"); }
};
