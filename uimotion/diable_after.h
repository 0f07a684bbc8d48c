#pragma once
// Hides its object `disable_after` seconds of game time after each showing (so it waits
// through a pause). Hiding the object first cancels the pending call: shown again, the
// object gets its full time.
#include "engine/behaviour.h"

class diable_after : public engine::Behaviour {
 public:
  float disable_after = 1.5f;

  void on_enable() override;
  void on_disable() override;
  void disable();
  static void reflect(engine::Reflect<diable_after>& r);
};
