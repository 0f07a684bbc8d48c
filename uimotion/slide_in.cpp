/*
 * Records the designed position on creation, shifts the element away from it on each showing, and
 * pulls it back frame by frame. The record must be taken in awake(), before arm() first moves the
 * element.
 */
#include "uimotion/slide_in.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "uimotion/house_interstitial.h"
#include "uimotion/motion_step.h"

namespace uimotion {

void SlideIn::awake() {
  position_.bind(game_object());
  targetToReach = position_.get();
}

void SlideIn::start() {
  first_time = false;
  arm();
}

void SlideIn::on_enable() {
  // start() arms the first showing; arming here as well would shift the element twice.
  if (!first_time) arm();
}

void SlideIn::arm() {
  once = false;
  for (const auto& o : next_obj) engine::set_active(o, false);
  if (QuickSlideOnEnable) {
    position_.move_in_own_axes(quickSlideDistance);
    incrementStep = 0;
  }
}

void SlideIn::update() {
  // Leaves before the reveal too, so a held slide keeps its progress and its next objects wait.
  if (house_interstitial_showing() || waits()) return;
  // Comes before the finished test below, so progress that jumps from 0.3 to 1 in one frame still
  // reveals them on the next.
  if (incrementStep >= 0.4f && !once) {
    once = true;
    for (const auto& o : next_obj) engine::set_active(o, true);
  }
  if (incrementStep >= 1) return;
  const engine::Time& t = world().time();
  if (t.time_scale <= kPausedTimeScale) {
    incrementStep += 0.025f;
    position_.set(blend(position_.get(), targetToReach, engine::math::clamp01(incrementStep)));
  }
  position_.set(blend(position_.get(), targetToReach, engine::math::clamp01(curve.evaluate(incrementStep))));
  incrementStep += speed * t.delta_time;
  if (incrementStep >= kDone) {
    incrementStep = 1;
    set_defined_pos();
  }
}

void SlideIn::set_defined_pos() { position_.set(targetToReach); }

}  // namespace uimotion
