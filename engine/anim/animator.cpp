/*
 * Runs the state machine that a controller describes: the description is shared and const, while
 * parameter values, the current state and the blend live here. params_ runs parallel to the
 * controller's parameter list, so one index serves both. Game code sets parameters, then advance
 * moves time on and try_transition tests the transitions against the stretch of normalised time
 * just covered. A transition without duration enters its state at once; otherwise next_ holds the
 * destination until advance finishes the blend, and no transition is tested before then.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine::anim {
namespace {

const char* type_word(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Forgetting the reported names lets the new controller's problems be logged again.
  complained_.clear();
  reset();
}

void Animator::reset() {
  params_.clear();
  // Both indices are cleared before the early return, so without a controller, or with one that
  // has no states, advance does nothing.
  next_ = -1;
  current_ = -1;
  if (!controller_) return;
  params_.reserve(controller_->parameters().size());
  for (const AnimatorParameter& p : controller_->parameters()) params_.push_back({p.default_float, p.default_int, p.default_bool});
  if (!controller_->states().empty()) enter(controller_->default_state(), 0.0f);
}

void Animator::awake() {
  system_ = &world().service<AnimSystem>();
  system_->add(*this);
}

void Animator::on_disable() {
  if (!keep_state_on_disable) reset();
}

void Animator::on_destroy() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

// Negative speeds become 0 and non-finite ones 1, so this factor cannot turn time backwards.
void Animator::set_speed(float s) { speed_ = std::isfinite(s) ? std::max(s, 0.0f) : 1.0f; }

// ---------------------------------------------------------------------------
// Parameters

void Animator::complain(std::string_view what, std::string_view name) const {
  // Parameters and states share this list of reported names; the missing controller is filed under
  // the empty name.
  for (const std::string& c : complained_)
    if (c == name) return;
  complained_.emplace_back(name);
  log_warning("anim: Animator on '", game_object().name(), "': ", what);
}

int Animator::parameter_id(std::string_view name) const {
  return controller_ ? controller_->parameter_index(name) : -1;
}

// The gate in front of every read or write of params_ by game code: null means the index must not
// be used. The returned definition comes from the controller, not the current value.
const AnimatorParameter* Animator::checked(int id, ParameterType type, std::string_view name,
                                          bool trigger_as_bool) const {
  if (!controller_) {
    complain("has no controller", "");
    return nullptr;
  }
  if (id < 0 || id >= static_cast<int>(params_.size())) {
    // Calls by index pass no name, so index 7 is shown, and remembered as reported, as "#7".
    const std::string shown = name.empty() ? "#" + std::to_string(id) : std::string(name);
    complain(detail::concat("parameter '", shown, "' does not exist"), shown);
    return nullptr;
  }
  const AnimatorParameter& p = controller_->parameters()[id];
  // The exception for triggers is asked for by get_bool alone; set_bool on a trigger is refused.
  if (p.type != type && !(trigger_as_bool && type == ParameterType::Bool && p.type == ParameterType::Trigger)) {
    complain(detail::concat("parameter '", p.name, "' is a ", type_word(p.type), ", not a ", type_word(type)), p.name);
    return nullptr;
  }
  return &p;
}

void Animator::set_float(int id, float value) {
  // The check runs first, so a bad index is reported even when the value is not finite. A
  // non-finite value leaves the old one in place.
  if (checked(id, ParameterType::Float, {}) && std::isfinite(value)) params_[id].f = value;
}
void Animator::set_integer(int id, int value) {
  if (checked(id, ParameterType::Int, {})) params_[id].i = value;
}
void Animator::set_bool(int id, bool value) {
  if (checked(id, ParameterType::Bool, {})) params_[id].b = value;
}
void Animator::set_trigger(int id) {
  if (checked(id, ParameterType::Trigger, {})) params_[id].b = true;
}

void Animator::set_float(std::string_view name, float value) {
  const int id = parameter_id(name);
  if (checked(id, ParameterType::Float, name) && std::isfinite(value)) params_[id].f = value;
}
void Animator::set_integer(std::string_view name, int value) {
  const int id = parameter_id(name);
  if (checked(id, ParameterType::Int, name)) params_[id].i = value;
}
void Animator::set_bool(std::string_view name, bool value) {
  const int id = parameter_id(name);
  if (checked(id, ParameterType::Bool, name)) params_[id].b = value;
}
void Animator::set_trigger(std::string_view name) {
  const int id = parameter_id(name);
  if (checked(id, ParameterType::Trigger, name)) params_[id].b = true;
}
void Animator::reset_trigger(std::string_view name) {
  const int id = parameter_id(name);
  if (checked(id, ParameterType::Trigger, name)) params_[id].b = false;
}
float Animator::get_float(std::string_view name) const {
  const int id = parameter_id(name);
  return checked(id, ParameterType::Float, name) ? params_[id].f : 0.0f;
}
int Animator::get_integer(std::string_view name) const {
  const int id = parameter_id(name);
  return checked(id, ParameterType::Int, name) ? params_[id].i : 0;
}
bool Animator::get_bool(std::string_view name) const {
  const int id = parameter_id(name);
  return checked(id, ParameterType::Bool, name, true) ? params_[id].b : false;
}

// ---------------------------------------------------------------------------
// States

float Animator::state_length(int s) const { return controller_->states()[s].length; }

AnimatorStateInfo Animator::info(int state, float time) const {
  AnimatorStateInfo i;
  if (!controller_ || state < 0) return i;
  const AnimatorState& s = controller_->states()[state];
  i.index = state;
  i.name = s.name;
  i.length = s.length;
  i.loop = s.loop;
  i.speed = s.speed;
  // The length is above 0 here, because add_state replaces any other length with 1.
  i.normalized_time = time / s.length;
  return i;
}

AnimatorStateInfo Animator::current_state() const { return info(current_, current_time_); }
AnimatorStateInfo Animator::next_state() const { return info(next_, next_time_); }

void Animator::enter(int state, float normalized_time) {
  current_ = state;
  // Time is stored in seconds: a start of 0.25 in a 2 s state gives 0.5.
  current_time_ = std::max(normalized_time, 0.0f) * state_length(state);
  next_ = -1;
  fresh_ = true;
}

void Animator::play(std::string_view state, float normalized_time) {
  const int s = controller_ ? controller_->state_index(state) : -1;
  if (s < 0) {
    complain(detail::concat("state '", state, "' could not be found"), state);
    return;
  }
  enter(s, std::isfinite(normalized_time) ? normalized_time : 0.0f);
}

void Animator::cross_fade(std::string_view state, float seconds, float normalized_time) {
  // Without a current state there is nothing to blend from. A current state also implies a
  // controller, which is why controller_ is used unchecked below.
  if (!(seconds > 0.0f) || current_ < 0) {
    play(state, normalized_time);
    return;
  }
  const int s = controller_->state_index(state);
  if (s < 0) {
    complain(detail::concat("state '", state, "' could not be found"), state);
    return;
  }
  // During a running blend this replaces the destination and restarts the blend clock; current_
  // stays the source.
  next_ = s;
  next_start_ = std::isfinite(normalized_time) ? std::max(normalized_time, 0.0f) : 0.0f;
  next_time_ = next_start_ * state_length(s);
  blend_elapsed_ = 0.0f;
  blend_duration_ = seconds;
}

bool Animator::holds(const AnimatorCondition& c) const {
  // A condition on an unknown parameter is stored with index -1 and never holds, which keeps its
  // transition from firing.
  if (c.parameter < 0) return false;
  const Param& p = params_[c.parameter];
  const bool is_int = controller_->parameters()[c.parameter].type == ParameterType::Int;
  const float v = is_int ? static_cast<float>(p.i) : p.f;
  switch (c.mode) {
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    // Equality is tested on the integer value, with the threshold rounded: 2.6 compares as 3.
    case ConditionMode::Equals: return p.i == static_cast<int>(std::lround(c.threshold));
    case ConditionMode::NotEqual: return p.i != static_cast<int>(std::lround(c.threshold));
    case ConditionMode::True:
    case ConditionMode::Trigger: return p.b;
    case ConditionMode::False: return !p.b;
  }
  return false;
}

// Tells whether the exit mark lies in the stretch from before to after, both in normalised time of
// the current state. The start is excluded, so a mark met last frame does not count twice, unless
// the state is fresh.
bool Animator::exit_reached(const AnimatorTransition& t, float before, float after, bool fresh) const {
  // Frame times are sums of floats: a mark within kEps counts as reached.
  constexpr float kEps = 1e-5f;
  // An exit time of 1 or more is a single mark even in a looping state: 2.5 falls due once,
  // halfway through the third loop.
  float mark = t.exit_time;
  // Below 1 the mark repeats in each loop. With exit time 0.75, going from 1.7 to 1.8 gives k = 1
  // and a mark of 1.75, which is reached; starting from 1.75 gives k = 2 and a mark of 2.75, which
  // is not.
  if (controller_->states()[current_].loop && t.exit_time < 1.0f) {
    // The first mark k + exit_time not yet reached before this frame (a fresh state has
    // not been anywhere yet, so a mark right at its start counts).
    const float k = fresh ? std::ceil(before - kEps - t.exit_time) : std::floor(before + kEps - t.exit_time) + 1.0f;
    // k can come out as -1 when time has run below 0 or the exit time is within kEps of 1; the
    // clamp keeps the mark from dropping below exit_time.
    mark += std::max(k, 0.0f);
  } else if (fresh ? mark < before - kEps : mark <= before + kEps) {
    return false;
  }
  return mark <= after + kEps;
}

bool Animator::try_transition(float before, float after, bool fresh) {
  // Any-state transitions go first, then those of the current state, each in the order they were
  // added. The first match wins, so at most one begins per call.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (pass == 0 ? t.from != -1 : t.from != current_) continue;
      if (t.to < 0) continue;
      if (t.from == -1 && t.to == current_ && !t.can_transition_to_self) continue;
      if (!t.has_exit_time && t.conditions.empty()) continue;  // would fire every frame
      if (t.has_exit_time && !exit_reached(t, before, after, fresh)) continue;
      // An empty condition list passes, so an exit time is enough by itself.
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); })) continue;
      begin(t);
      return true;
    }
  }
  return false;
}

void Animator::begin(const AnimatorTransition& t) {
  // Only the triggers this transition tests are used up; others stay set until a transition takes
  // them or they are reset.
  for (const AnimatorCondition& c : t.conditions)
    if (c.parameter >= 0 && controller_->parameters()[c.parameter].type == ParameterType::Trigger)
      params_[c.parameter].b = false;
  if (t.duration <= 0.0f) {
    enter(t.to, t.offset);
    return;
  }
  next_ = t.to;
  next_start_ = t.offset;
  next_time_ = t.offset * state_length(t.to);
  blend_elapsed_ = 0.0f;
  blend_duration_ = t.duration;
}

void Animator::advance(float dt) {
  if (!controller_ || current_ < 0) return;
  const auto& states = controller_->states();
  // The animator's speed also scales the blend clock: at speed 2 a 0.3 s blend takes 0.15 s. The
  // speeds of the two states affect only their own times.
  const float d = (std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f) * speed_;
  if (next_ >= 0) {
    current_time_ += d * states[current_].speed;
    next_time_ += d * states[next_].speed;
    blend_elapsed_ += d;
    if (blend_elapsed_ + 1e-6f < blend_duration_) return;
    current_ = next_;
    current_time_ = next_time_;
    next_ = -1;
    // Exit times the destination passed while blending in still count.
    try_transition(next_start_, current_time_ / states[current_].length, true);
    // The call above may have begun another blend, which gets its first time step on the next
    // advance.
    return;
  }
  const float length = states[current_].length;
  const float before = current_time_ / length;
  current_time_ += d * states[current_].speed;
  const bool fresh = fresh_;
  // Cleared before try_transition, because a transition without duration calls enter, which sets
  // the flag for the new state; clearing it afterwards would lose that.
  fresh_ = false;
  try_transition(before, current_time_ / length, fresh);
}

void Animator::reflect(Reflect<Animator>& r) {
  using A = Animator;
  r.name("Animator");
  r.method("play", &A::play_named);
  r.method("set_trigger", &A::set_trigger_named);
  r.method("reset_trigger", &A::reset_trigger_named);
  r.property<float>("speed", [](A& a) { return a.speed(); }, [](A& a, float s) { a.set_speed(s); });
  r.property<std::string>("current_state", [](A& a) { return std::string(a.current_state_name()); }, nullptr);
  r.property<float>("normalized_time", [](A& a) { return a.normalized_time(); }, nullptr);
  r.property<bool>("in_transition", [](A& a) { return a.is_in_transition(); }, nullptr);
  r.field("keep_state_on_disable", &A::keep_state_on_disable);
}

}  // namespace engine::anim
