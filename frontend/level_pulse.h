#pragma once
// The pulse of the highest unlocked level's button: while enabled its object breathes in
// scale (`amount` either way, one beat every `period` seconds of real time, so it also
// beats over a frozen game); disabled, it is back at its rest scale.
#include "engine/behaviour.h"
#include "engine/math.h"

class level_pulse : public engine::Behaviour {
 public:
  float amount = 0.06f;
  float period = 1.1f;

  void awake() override;
  void on_enable() override;
  void update() override;
  void on_disable() override;

  static void reflect(engine::Reflect<level_pulse>& r);

 private:
  engine::Vec3 rest_{1.0f};
  float phase_ = 0;
};
