/*
 * Fades a raw image in by blending its colour towards an opaque target frame by frame. awake()
 * finds the image, start() and on_enable() set up a showing through arm(), and update() raises
 * incrementStep until 1 marks the fade as finished.
 */
#include "uimotion/curve_fadeout.h"

#include "engine/game_object.h"
#include "engine/ui/raw_image.h"
#include "engine/world.h"
#include "uimotion/motion_step.h"

using uimotion::with_alpha;

void curve_fadeout::awake() {
  if (!this_image) this_image = engine::Ref<engine::ui::RawImage>(game_object().get<engine::ui::RawImage>());
}

void curve_fadeout::start() {
  first_time = false;
  arm(0.5f);
}

void curve_fadeout::on_enable() {
  // Before start() has run this does nothing, so the first showing is armed by start() alone.
  if (!first_time) arm(0.0f);
}

void curve_fadeout::arm(float start_opacity) {
  engine::ui::RawImage* image = this_image.get();
  if (!image) return;
  initial_color = image->color;
  // Opaque is 1 on every showing, so a later showing fades as the first one does.
  target_color = with_alpha(initial_color, 1);
  // Without this flag the step stays at 1 after a finished fade, and a later showing does not
  // fade.
  if (QuickSlideOnEnable) {
    image->color.a = start_opacity;
    incrementStep = 0;
  }
}

void curve_fadeout::update() {
  engine::ui::RawImage* image = this_image.get();
  if (!image || incrementStep >= 1) return;
  const engine::Time& t = world().time();
  // Game time hardly moves here, so a fixed step per frame carries the fade. The normal step below
  // still runs as well.
  if (t.time_scale <= uimotion::kPausedTimeScale) {
    incrementStep += 0.03f;
    image->color = uimotion::blend(image->color, target_color, engine::math::clamp01(incrementStep));
  }
  image->color = uimotion::blend(image->color, target_color, engine::math::clamp01(curve.evaluate(incrementStep)));
  incrementStep += speed * t.delta_time;
  if (incrementStep >= uimotion::kDone) {
    incrementStep = 1;
    image->color = target_color;
  }
}

void curve_fadeout::reflect(engine::Reflect<curve_fadeout>& r) {
  r.name("curve_fadeout");
  r.field("curve", &curve_fadeout::curve);
  r.field("speed", &curve_fadeout::speed);
  r.field("incrementStep", &curve_fadeout::incrementStep);
  r.field("QuickSlideOnEnable", &curve_fadeout::QuickSlideOnEnable);
  r.field("first_time", &curve_fadeout::first_time);
  r.field("initial_color", &curve_fadeout::initial_color);
  r.field("target_color", &curve_fadeout::target_color);
  r.field("this_image", &curve_fadeout::this_image);
}
