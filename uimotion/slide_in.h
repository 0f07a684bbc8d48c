#pragma once
// What the two movers share: on each showing the element jumps back by
// `quickSlideDistance` (in its own axes) and chases its designed position again along
// `curve`, revealing `next_obj` at progress 0.4. At time scale 0.1 or less it also
// advances 0.025 a frame, so it finishes within 40 frames while the game is paused. It
// freezes while a house interstitial is showing, and lands exactly on its designed
// position when the progress reaches 1.
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "uimotion/element_position.h"

namespace uimotion {

class SlideIn : public engine::Behaviour {
 public:
  engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::ease_in_out();
  float speed = 2;
  float incrementStep = 0;
  bool QuickSlideOnEnable = true;
  engine::Vec3 quickSlideDistance{-200, 0, 0};
  bool first_time = true;
  engine::Vec3 targetToReach{0, 0, 0};  // the designed local position, taken on creation
  std::vector<engine::ObjectRef> next_obj;
  bool once = false;

  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;

  // Places the element on its designed local position.
  void set_defined_pos();

  template <class T>
  static void reflect_fields(engine::Reflect<T>& r) {
    r.field("curve", &SlideIn::curve);
    r.field("speed", &SlideIn::speed);
    r.field("incrementStep", &SlideIn::incrementStep);
    r.field("QuickSlideOnEnable", &SlideIn::QuickSlideOnEnable);
    r.field("quickSlideDistance", &SlideIn::quickSlideDistance);
    r.field("first_time", &SlideIn::first_time);
    r.field("targetToReach", &SlideIn::targetToReach);
    r.field("next_obj", &SlideIn::next_obj);
    r.field("once", &SlideIn::once);
    r.method("set_defined_pos", &SlideIn::set_defined_pos);
  }

 protected:
  // Further reasons to hold still this frame.
  virtual bool waits() const { return false; }

 private:
  void arm();
  ElementPosition position_;
};

}  // namespace uimotion
