#pragma once
// The interface's usual entrance (see SlideIn). Besides a house interstitial it also
// waits while the in-mission gift panel is showing and while its own `rate_us_panel` is
// set and shown.
#include "uimotion/slide_in.h"

class curveMove : public uimotion::SlideIn {
 public:
  engine::ObjectRef rate_us_panel;

  static void reflect(engine::Reflect<curveMove>& r);

 protected:
  bool waits() const override;
};
