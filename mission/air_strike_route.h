#pragma once
// Under an environment: when the environment is activated, the strike's spawn and
// destination become this environment's.
#include "engine/behaviour.h"
#include "engine/handle.h"

class store_item_controller;

class AirStrikeRoute : public engine::Behaviour {
 public:
  engine::Ref<store_item_controller> controller;
  engine::ObjectRef spawn;
  engine::ObjectRef destination;

  void on_enable() override;
  static void reflect(engine::Reflect<AirStrikeRoute>& r);
};
