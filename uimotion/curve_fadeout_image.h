#pragma once
// Fades an image's opacity from `initial_offset` to `final_offset` along `curve` on each
// showing, then reveals `next_obj` and, with `should_disable`, hides itself. At time
// scale 0.9 or less it also advances 0.03 a frame (a slowed game counts as paused here).
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::ui {
class Image;
}

class curve_fadeout_image : public engine::Behaviour {
 public:
  engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::ease_in_out();
  float speed = 2;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  bool first_time = true;
  engine::Color initial_color, target_color;
  engine::Ref<engine::ui::Image> this_image;  // the own image when not set
  float initial_offset = 0.5f;
  float final_offset = 1;
  bool should_disable = false;
  std::vector<engine::ObjectRef> next_obj;
  bool once = false;

  static constexpr float kPausedTimeScale = 0.9f;

  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;
  static void reflect(engine::Reflect<curve_fadeout_image>& r);

 private:
  void arm();
};
