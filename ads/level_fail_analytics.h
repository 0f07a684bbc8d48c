#pragma once
// Reports a failure of campaign levels 1 to 5 with that level's failure count.
#include "engine/behaviour.h"

class Level_Fail_Analytics : public engine::Behaviour {
 public:
  void start() override;
  static void reflect(engine::Reflect<Level_Fail_Analytics>& r) { r.name("Level_Fail_Analytics"); }
};
