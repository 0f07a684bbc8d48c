#pragma once
// The same as remove_parent under the name other scenes use.
#include "engine/behaviour.h"

class disbale_parent : public engine::Behaviour {
 public:
  void start() override;
  static void reflect(engine::Reflect<disbale_parent>& r) { r.name("disbale_parent"); }
};
