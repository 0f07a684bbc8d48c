/*
 * Keeps a time, weight and enabled flag for each clip and moves them on; no pose is computed here.
 * Game code changes the states through play, cross_fade and stop, and advance then applies elapsed
 * time to the enabled ones. halt is the shared way to end a clip, whether by request, at the end
 * of a fade or at the end of a Once clip. Between awake and on_destroy the AnimSystem holds a raw
 * pointer to this component.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine::anim {

void Animation::add_clip(std::string name, float length, WrapMode wrap) {
  const float len = std::isfinite(length) ? std::max(length, 0.0f) : 0.0f;
  // Replacing touches length and wrap mode alone, so a playing clip keeps its time, speed and
  // fade.
  if (AnimationState* s = state(name)) {
    s->length = len;
    s->wrap_mode = wrap;
    return;
  }
  AnimationState s;
  s.name = std::move(name);
  s.length = len;
  s.wrap_mode = wrap;
  // Growing the list can move its elements, so a pointer from state() must not be kept across this
  // call.
  states_.push_back(std::move(s));
}

void Animation::remove_clip(std::string_view name) {
  std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

AnimationState* Animation::state(std::string_view name) {
  for (AnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
  return const_cast<Animation*>(this)->state(name);
}

// The clip's own mode wins, then the component's, then Once.
WrapMode Animation::wrap_of(const AnimationState& s) const {
  if (s.wrap_mode != WrapMode::Default) return s.wrap_mode;
  return wrap_mode == WrapMode::Default ? WrapMode::Once : wrap_mode;
}

void Animation::halt(AnimationState& s) {
  s.enabled = false;
  s.time = 0.0f;
  s.weight = 0.0f;
  s.target_weight = 0.0f;
  s.fade_rate = 0.0f;
}

bool Animation::play() {
  if (clip.empty()) {
    log_debug("anim: Animation on '", game_object().name(), "' has no default clip to play");
    return false;
  }
  return play(clip);
}

bool Animation::play(std::string_view name) {
  AnimationState* target = state(name);
  if (!target) {
    log_warning("anim: Animation on '", game_object().name(), "': clip '", name, "' could not be found");
    return false;
  }
  for (AnimationState& s : states_)
    if (&s != target) halt(s);
  target->enabled = true;
  target->weight = 1.0f;
  target->target_weight = 1.0f;
  target->fade_rate = 0.0f;
  return true;
}

bool Animation::cross_fade(std::string_view name, float fade_length) {
  // The negated test also sends a NaN length to play, along with zero and negative ones.
  if (!(fade_length > 0.0f)) return play(name);
  AnimationState* target = state(name);
  if (!target) {
    log_warning("anim: Animation on '", game_object().name(), "': clip '", name, "' could not be found");
    return false;
  }
  // The rate assumes a full swing of 1: a fade of 0.5 s gives 2 per second, so a clip at weight
  // 0.4 is out after 0.2 s.
  const float rate = 1.0f / fade_length;
  for (AnimationState& s : states_) {
    if (&s == target || !s.enabled) continue;
    s.target_weight = 0.0f;
    s.fade_rate = rate;
  }
  // A target that is still enabled, even while fading out, keeps its time and climbs from its
  // present weight.
  if (!target->enabled) {
    target->enabled = true;
    target->time = 0.0f;
    target->weight = 0.0f;
  }
  target->target_weight = 1.0f;
  target->fade_rate = rate;
  return true;
}

void Animation::stop() {
  for (AnimationState& s : states_) halt(s);
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) halt(*s);
}

void Animation::rewind(std::string_view name) {
  if (AnimationState* s = state(name)) s->time = 0.0f;
}

bool Animation::is_playing() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::is_playing(std::string_view name) const {
  const AnimationState* s = state(name);
  return s && s->enabled;
}

void Animation::advance(float dt) {
  const float d = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
  for (AnimationState& s : states_) {
    if (!s.enabled) continue;
    if (s.fade_rate > 0.0f) {
      const float step = s.fade_rate * d;
      s.weight = s.weight < s.target_weight ? std::min(s.weight + step, s.target_weight)
                                            : std::max(s.weight - step, s.target_weight);
      // The exact comparison works because min and max return the target itself once a step
      // reaches it.
      if (s.weight == s.target_weight) s.fade_rate = 0.0f;
      // Testing the target too keeps a clip that is fading in from weight 0 alive through a frame
      // with dt 0.
      if (s.weight <= 0.0f && s.target_weight <= 0.0f) {
        halt(s);
        continue;
      }
    }
    s.time += d * s.speed;
    switch (wrap_of(s)) {
      case WrapMode::Once:
        if (s.time >= s.length) halt(s);
        break;
      case WrapMode::Loop:
        // fmod drops several loops in one step: length 2 and time 4.5 give 0.5. Length 0 would
        // give NaN.
        if (s.length > 0.0f) s.time = std::fmod(s.time, s.length);
        break;
      default:  // ping-pong and clamp play on; the sampled pose bounces or holds
        break;
    }
  }
}

void Animation::awake() {
  system_ = &world().service<AnimSystem>();
  system_->add(*this);
}

void Animation::on_enable() {
  if (play_automatically && !clip.empty()) play(clip);
}

void Animation::on_disable() { stop(); }

void Animation::on_destroy() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

void Animation::reflect(Reflect<Animation>& r) {
  using A = Animation;
  r.name("Animation");
  r.method("play", &A::play_named);
  r.method("cross_fade", &A::cross_fade_named);
  r.method("stop", &A::stop_all);
  r.field("clip", &A::clip);
  r.field("play_automatically", &A::play_automatically);
  r.property<bool>("is_playing", [](A& a) { return a.is_playing(); }, nullptr);
}

}  // namespace engine::anim
