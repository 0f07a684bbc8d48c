#pragma once
// Switches a group on: OnThem() activates every object of `objs` (bound in the scene).
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class ScifiCrate : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> objs;

  void OnThem();
  static void reflect(engine::Reflect<ScifiCrate>& r);
};
