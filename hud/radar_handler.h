#pragma once
// Holds the radar object that the HUD switches on.
#include "engine/behaviour.h"
#include "engine/handle.h"

class RadarHandler : public engine::Behaviour {
 public:
  engine::ObjectRef Radar;

  static void reflect(engine::Reflect<RadarHandler>& r);
};
