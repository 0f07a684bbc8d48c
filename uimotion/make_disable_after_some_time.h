#pragma once
// Hides its object `WaitTime` seconds of real time after each showing, paused or not.
#include "engine/behaviour.h"
#include "engine/routine.h"

class MakeDisableAfterSomeTime : public engine::Behaviour {
 public:
  float WaitTime = 1;

  void on_enable() override;
  engine::Routine OffMe();
  static void reflect(engine::Reflect<MakeDisableAfterSomeTime>& r);
};
