#pragma once
// Eases a popup in: each time it is shown it grows from `from` times its size to its own
// size over `duration` seconds of real time (so it also plays while the game is frozen).
#include "engine/behaviour.h"

class PopIn : public engine::Behaviour {
 public:
  float from = 1.35f;
  float duration = 0.16f;

  void on_enable() override;
  void update() override;
  static void reflect(engine::Reflect<PopIn>& r);

 private:
  double shown_at_ = 0;
};
