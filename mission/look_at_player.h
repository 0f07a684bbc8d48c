#pragma once
// Turns its object a tenth of the remaining way toward the player every frame (so the
// turn is quicker at higher frame rates). The player is the object tagged "Player" at
// start; without one it stays as it is.
#include "engine/behaviour.h"
#include "engine/handle.h"

class look_at_player : public engine::Behaviour {
 public:
  static constexpr float kFraction = 0.1f;
  engine::ObjectRef player;

  void start() override;
  void update() override;
  static void reflect(engine::Reflect<look_at_player>& r);
};
