#pragma once
// A behaviour among a soldier's children that plays its death sound. The soldier's
// health calls the first one it finds when the soldier dies.
#include "engine/behaviour.h"

namespace fps {

class DeathSound : public engine::Behaviour {
 public:
  virtual void play_death_sound() = 0;
};

}  // namespace fps
