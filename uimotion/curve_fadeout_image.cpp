/*
 * Fades an image's opacity to final_offset, then switches on the objects in next_obj and, if
 * asked, switches its own object off. start() arms the first showing and on_enable() the later
 * ones. update() raises incrementStep to 1, and the update after that does the follow-up work.
 */
#include "uimotion/curve_fadeout_image.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "uimotion/motion_step.h"

void curve_fadeout_image::awake() {
  if (!this_image) this_image = engine::Ref<engine::ui::Image>(game_object().get<engine::ui::Image>());
}

void curve_fadeout_image::start() {
  first_time = false;
  arm();
}

void curve_fadeout_image::on_enable() {
  // start() has not run yet: it will arm the fade, and next_obj is left as it is.
  if (first_time) return;
  once = false;
  // Hidden again so that they can reappear when this showing's fade ends.
  for (const auto& o : next_obj) engine::set_active(o, false);
  arm();
}

void curve_fadeout_image::arm() {
  engine::ui::Image* image = this_image.get();
  if (!image) return;
  initial_color = image->color;
  target_color = uimotion::with_alpha(initial_color, final_offset);
  // Without this flag a finished fade's step stays at 1, so showing the object again goes straight
  // to the follow-ups.
  if (QuickSlideOnEnable) {
    image->color.a = initial_offset;
    incrementStep = 0;
  }
}

void curve_fadeout_image::update() {
  engine::ui::Image* image = this_image.get();
  // With no image the follow-ups never come either.
  if (!image) return;
  if (incrementStep >= 1) {
    // The follow-ups first: they may sit under this object, which is about to go.
    if (!once) {
      once = true;
      for (const auto& o : next_obj) engine::set_active(o, true);
    }
    if (should_disable) game_object().set_active(false);
    return;
  }
  const engine::Time& t = world().time();
  if (t.time_scale <= kPausedTimeScale) {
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

void curve_fadeout_image::reflect(engine::Reflect<curve_fadeout_image>& r) {
  r.name("curve_fadeout_image");
  r.field("curve", &curve_fadeout_image::curve);
  r.field("speed", &curve_fadeout_image::speed);
  r.field("incrementStep", &curve_fadeout_image::incrementStep);
  r.field("QuickSlideOnEnable", &curve_fadeout_image::QuickSlideOnEnable);
  r.field("first_time", &curve_fadeout_image::first_time);
  r.field("initial_color", &curve_fadeout_image::initial_color);
  r.field("target_color", &curve_fadeout_image::target_color);
  r.field("this_image", &curve_fadeout_image::this_image);
  r.field("initial_offset", &curve_fadeout_image::initial_offset);
  r.field("final_offset", &curve_fadeout_image::final_offset);
  r.field("should_disable", &curve_fadeout_image::should_disable);
  r.field("next_obj", &curve_fadeout_image::next_obj);
  r.field("once", &curve_fadeout_image::once);
}
