/*
 * Looks the clip up on each showing, cross-fades to it and starts a routine that hides the object.
 * The routine counts the length read from the clip and does not watch playback, so stopping the
 * animation early does not bring the hiding forward.
 */
#include "uimotion/on_enable_anim.h"

#include "engine/anim/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"

void on_enable_anim::awake() {
  // An animation set beforehand is kept; the object's own only fills the gap.
  if (!anim) anim = engine::Ref<engine::anim::Animation>(game_object().get<engine::anim::Animation>());
}

void on_enable_anim::on_enable() {
  engine::anim::Animation* a = anim.get();
  const engine::anim::AnimationState* clip = a ? a->state(anim_name) : nullptr;
  if (!clip) {
    // Only the first failed showing logs, so an object shown repeatedly does not repeat the
    // message.
    if (!warned_)
      engine::log_warning("on_enable_anim: ", game_object().name(),
                          a ? " has no clip '" + anim_name + "'" : std::string(" has no animation"),
                          "; it stays shown");
    warned_ = true;
    return;
  }
  const float length = clip->length;
  a->cross_fade(anim_name);
  start_routine(wait_for_animation(length), "wait_for_animation");
}

engine::Routine on_enable_anim::wait_for_animation(float length) {
  co_await engine::wait_seconds(length);
  game_object().set_active(false);
}

void on_enable_anim::reflect(engine::Reflect<on_enable_anim>& r) {
  r.name("on_enable_anim");
  r.field("anim", &on_enable_anim::anim);
  r.field("anim_name", &on_enable_anim::anim_name);
  r.method("wait_for_animation", &on_enable_anim::wait_for_animation);
}
