#pragma once
// The level pages' turn: the page container's Animator runs "idle", and the triggers
// "next" and "pre" play a short "next" or "pre" state; while one plays, the page slides
// in from the right (next) or the left (pre) by `travel` canvas units, easing out.
// `controller()` is that state machine, shared by every page container.
#include <memory>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::anim {
class Animator;
class AnimatorController;
}  // namespace engine::anim
namespace engine::ui {
class RectTransform;
}

class page_turn : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.28f;
  engine::Ref<engine::anim::Animator> animator;
  float travel = 160.0f;

  static std::shared_ptr<const engine::anim::AnimatorController> controller();

  void awake() override;
  void late_update() override;
  void on_disable() override;

  static void reflect(engine::Reflect<page_turn>& r);

 private:
  engine::Ref<engine::ui::RectTransform> rect_;
  engine::Vec2 rest_{0.0f};
};
