#pragma once
// Keeps a single instance of its object alive across scene loads: a later copy destroys itself.
#include "engine/behaviour.h"

class infinite_object : public engine::Behaviour {
 public:
  static bool objCreated;
  void awake() override;
  static void reflect(engine::Reflect<infinite_object>& r);
};
