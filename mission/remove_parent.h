#pragma once
// Leaves its parent before the first frame, keeping where it is in the world.
#include "engine/behaviour.h"

class remove_parent : public engine::Behaviour {
 public:
  void start() override;
  static void reflect(engine::Reflect<remove_parent>& r) { r.name("remove_parent"); }
};
