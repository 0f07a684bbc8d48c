/*
 * Builds one shared state machine for page turns and, after each update, reads the animator's
 * state to place the page container. The animator supplies only the state and its progress; the
 * movement is worked out here, relative to the position found at awake.
 */
#include "frontend/page_turn.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/rect_transform.h"

std::shared_ptr<const engine::anim::AnimatorController> page_turn::controller() {
  using engine::anim::ConditionMode;
  // Built once, on the first call, then handed out as const to all callers.
  static const std::shared_ptr<const engine::anim::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::anim::AnimatorController>("level_pages");
    c->add_trigger("next");
    c->add_trigger("pre");
    c->add_state("idle", 1.0f);
    c->add_state("next", kSeconds, false);
    c->add_state("pre", kSeconds, false);
    // Allowing a transition to itself lets a second trigger restart a turn that is still playing.
    c->add_any_state_transition("next").when("next", ConditionMode::Trigger).can_transition_to_self(true);
    c->add_any_state_transition("pre").when("pre", ConditionMode::Trigger).can_transition_to_self(true);
    c->add_transition("next", "idle").exit_time(1.0f);
    c->add_transition("pre", "idle").exit_time(1.0f);
    return c;
  }();
  return shared;
}

void page_turn::awake() {
  rect_ = engine::Ref<engine::ui::RectTransform>(game_object().get<engine::ui::RectTransform>());
  // Taken once as the resting place; late_update writes the position from it, so moving the
  // container elsewhere later does not last.
  if (auto* r = rect_.get()) rest_ = r->anchored_position;
}

void page_turn::late_update() {
  engine::ui::RectTransform* r = rect_.get();
  const engine::anim::Animator* a = animator.get();
  if (!r || !a) return;
  const engine::anim::AnimatorStateInfo s = a->current_state();
  float offset = 0;
  if (s.is_name("next") || s.is_name("pre")) {
    const float t = std::clamp(s.normalized_time, 0.0f, 1.0f);
    const float left = (1.0f - t) * (1.0f - t);  // eases out
    // Halfway through "next", left is 0.25 and the page sits 160 * 0.25 = 40 units right of rest.
    // It starts at the full travel and ends at zero, so the return to "idle" causes no jump.
    offset = (s.is_name("next") ? travel : -travel) * left;
  }
  r->anchored_position = rest_ + engine::Vec2(offset, 0);
}

void page_turn::on_disable() {
  // A page hidden in mid-turn would otherwise stay shifted.
  if (auto* r = rect_.get()) r->anchored_position = rest_;
}

void page_turn::reflect(engine::Reflect<page_turn>& r) {
  r.name("page_turn");
  r.field("animator", &page_turn::animator);
  r.field("travel", &page_turn::travel);
}
