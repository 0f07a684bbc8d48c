#pragma once
// Plays the clip `anim_name` of its object's legacy animation on each showing and hides
// the object when the clip's length has passed (game time). Without the animation or
// the clip it does nothing and says so once.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine::anim {
class Animation;
}

class on_enable_anim : public engine::Behaviour {
 public:
  engine::Ref<engine::anim::Animation> anim;
  std::string anim_name = "fired_anim_1";

  void awake() override;
  void on_enable() override;
  engine::Routine wait_for_animation(float length);
  static void reflect(engine::Reflect<on_enable_anim>& r);

 private:
  bool warned_ = false;
};
