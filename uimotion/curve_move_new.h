#pragma once
// The entrance that waits for nothing but a house interstitial (see SlideIn).
#include "uimotion/slide_in.h"

class CurveMoveNew : public uimotion::SlideIn {
 public:
  static void reflect(engine::Reflect<CurveMoveNew>& r);
};
