#pragma once
// Reports a won level that is at least the highest unlocked one.
#include "engine/behaviour.h"

class level_complete_analytics : public engine::Behaviour {
 public:
  void start() override;
  void push_level_complete_data(int level_no);
  static void reflect(engine::Reflect<level_complete_analytics>& r);
};
