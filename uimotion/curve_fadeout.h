#pragma once
// Fades a raw image's opacity in along `curve`: from 0.5 on its first showing, from 0 on
// every later one (with `QuickSlideOnEnable`), to opaque. At time scale 0.1 or less it
// also advances 0.03 a frame, so it plays while the game is paused.
#include "engine/anim/anim_curve.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class RawImage;
}

class curve_fadeout : public engine::Behaviour {
 public:
  engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::ease_in_out();
  float speed = 2;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  bool first_time = true;
  engine::Color initial_color, target_color;
  engine::Ref<engine::ui::RawImage> this_image;  // the own raw image when not set

  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;
  static void reflect(engine::Reflect<curve_fadeout>& r);

 private:
  void arm(float start_opacity);
};
