#pragma once
// A gift panel: when shown it brings its crate in, and `time` seconds later opens it (its
// own animator stops and the crate's starts, which plays the opening). The wait is game
// time, or real time when the panel is shown while the game is frozen, so a gift shown
// on a paused game still opens. While the panel is shown, InGameGUI.IsGiftShown is set
// and interface entrances wait; hiding the panel clears it and drops the pending opening.
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

class GiftPanelController : public engine::Behaviour {
 public:
  engine::ObjectRef Crate;
  float time = 2;

  void on_enable() override;
  void on_disable() override;
  void OpenCrate();
  static void reflect(engine::Reflect<GiftPanelController>& r);

 private:
  engine::Routine open_after_real_time();
};
