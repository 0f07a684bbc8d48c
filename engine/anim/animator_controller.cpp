/*
 * Builds the description that an Animator runs, through direct calls or from JSON, which uses
 * those same calls. Names turn into list indices as soon as a transition or condition is added, so
 * states and parameters must be added before anything that refers to them. A mistake in a build
 * call is logged and clears valid_, but building goes on, so one run can report several. from_json
 * returns the controller only if valid_ still holds at the end, and load merely reads a file and
 * passes its text on.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine::anim {
namespace {

constexpr size_t kMaxJsonBytes = size_t{1} << 20;

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// The typed add functions all end here. A duplicate is dropped and the first definition stays, so
// indices already handed out keep their meaning.
void AnimatorController::add_parameter(AnimatorParameter p) {
  if (parameter_index(p.name) >= 0) {
    log_error("anim: controller '", name_, "' has parameter '", p.name, "' twice");
    valid_ = false;
    return;
  }
  parameters_.push_back(std::move(p));
}

// Just the field that matches the type carries the default; the Animator copies all three and
// reads the one it needs.
void AnimatorController::add_float(std::string name, float value) {
  add_parameter({std::move(name), ParameterType::Float, finite_or(value, 0.0f), 0, false});
}
void AnimatorController::add_int(std::string name, int value) {
  add_parameter({std::move(name), ParameterType::Int, 0.0f, value, false});
}
void AnimatorController::add_bool(std::string name, bool value) {
  add_parameter({std::move(name), ParameterType::Bool, 0.0f, 0, value});
}
void AnimatorController::add_trigger(std::string name) {
  add_parameter({std::move(name), ParameterType::Trigger, 0.0f, 0, false});
}

// A repeated name returns the index of the existing state, whose length, loop and speed stay as
// they were.
int AnimatorController::add_state(std::string name, float length, bool loop, float speed) {
  if (state_index(name) >= 0) {
    log_error("anim: controller '", name_, "' has state '", name, "' twice");
    valid_ = false;
    return state_index(name);
  }
  // The Animator divides by the length, so zero, negative, NaN and infinite values become 1
  // second.
  if (!(length > 0.0f) || !std::isfinite(length)) length = 1.0f;
  states_.push_back({std::move(name), length, loop, finite_or(speed, 1.0f)});
  return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::set_default_state(std::string_view name) {
  const int i = state_index(name);
  if (i < 0) {
    log_error("anim: controller '", name_, "' has no state '", name, "' to start in");
    valid_ = false;
    return;
  }
  // Reached only for a known name; after a failure the earlier default stays.
  default_state_ = i;
}

int AnimatorController::parameter_index(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::state_index(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The entry is added even when a name was unknown, so that calls chained on the builder have
// something to write to. The builder gets an index because later additions can move the list's
// elements.
AnimatorController::TransitionBuilder AnimatorController::add(int from, int to, bool known) {
  AnimatorTransition t;
  t.from = from;
  // A destination of -1 makes try_transition skip the entry.
  t.to = known ? to : -1;
  transitions_.push_back(std::move(t));
  return TransitionBuilder(*this, transitions_.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::add_transition(std::string_view from, std::string_view to) {
  const int f = state_index(from), t = state_index(to);
  if (f < 0 || t < 0) {
    log_error("anim: controller '", name_, "': transition from '", from, "' to '", to, "' names an unknown state");
    valid_ = false;
  }
  // An unknown source becomes -2, since -1 would turn the entry into an any-state transition.
  return add(f < 0 ? -2 : f, t, f >= 0 && t >= 0);
}

AnimatorController::TransitionBuilder AnimatorController::add_any_state_transition(std::string_view to) {
  const int t = state_index(to);
  if (t < 0) {
    log_error("anim: controller '", name_, "': any-state transition to unknown state '", to, "'");
    valid_ = false;
  }
  return add(-1, t, t >= 0);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::when(std::string_view parameter,
                                                                                   ConditionMode mode,
                                                                                   float threshold) {
  const int p = c_.parameter_index(parameter);
  if (p < 0) {
    log_error("anim: controller '", c_.name_, "': condition on unknown parameter '", parameter, "'");
    c_.valid_ = false;
  } else {
    const ParameterType type = c_.parameters_[p].type;
    const bool numeric = type == ParameterType::Float || type == ParameterType::Int;
    // Trigger needs a trigger, while True and False take a bool or a trigger, as both keep their
    // value in the same field. The comparisons need a number, and Equals and NotEqual need an int,
    // because the Animator tests those two on the integer value, which a float parameter does not
    // set.
    const bool fits = mode == ConditionMode::Trigger ? type == ParameterType::Trigger
                      : mode == ConditionMode::True || mode == ConditionMode::False
                          ? type == ParameterType::Bool || type == ParameterType::Trigger
                          : numeric && !(type == ParameterType::Float &&
                                         (mode == ConditionMode::Equals || mode == ConditionMode::NotEqual));
    if (!fits) {
      log_error("anim: controller '", c_.name_, "': condition mode does not fit parameter '", parameter, "'");
      c_.valid_ = false;
    }
  }
  // A condition on an unknown parameter is kept, with index -1, so that it blocks the transition;
  // leaving it out would make the transition fire more easily.
  t().conditions.push_back({p, mode, finite_or(threshold, 0.0f)});
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::exit_time(float normalized) {
  // Calling this at all turns the exit test on, even for 0, so callers must leave it out when no
  // exit time is wanted.
  t().has_exit_time = true;
  t().exit_time = std::max(finite_or(normalized, 0.0f), 0.0f);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::duration(float seconds) {
  // Zero, which negative and non-finite values also become, makes the Animator switch at once
  // instead of blending.
  t().duration = std::max(finite_or(seconds, 0.0f), 0.0f);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::offset(float normalized) {
  // The offset is a fraction of the destination's length: 0.5 starts a 2 s state at 1 s.
  t().offset = std::max(finite_or(normalized, 0.0f), 0.0f);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::can_transition_to_self(bool can) {
  t().can_transition_to_self = can;
  return *this;
}

// ---------------------------------------------------------------------------
// JSON

namespace {

// Thrown by the helpers below and caught in from_json. It ends the reading at the first malformed
// value, unlike a wrong name, which is logged while reading goes on.
struct JsonError {
  std::string what;
};

const nlohmann::json& member(const nlohmann::json& j, const char* key, const std::string& where) {
  // find gives end for a value that is not an object, so a bare number in a list is reported as
  // lacking the key.
  auto it = j.find(key);
  if (it == j.end()) throw JsonError{where + " has no \"" + key + "\""};
  return *it;
}

std::string string_of(const nlohmann::json& j, const char* key, const std::string& where) {
  const auto& v = member(j, key, where);
  if (!v.is_string()) throw JsonError{where + ": \"" + key + "\" must be a string"};
  return v.get<std::string>();
}

// The fallback covers a missing key only; a value of the wrong type is an error.
float number_or(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw JsonError{where + ": \"" + key + "\" must be a number"};
  const double d = it->get<double>();
  // Tested as a double, before narrowing. The bound also keeps the later conversion of int
  // defaults within the range of int.
  if (!std::isfinite(d) || std::abs(d) > 1e6) throw JsonError{where + ": \"" + key + "\" is out of range"};
  return static_cast<float>(d);
}

bool bool_or(const nlohmann::json& j, const char* key, bool fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_boolean()) throw JsonError{where + ": \"" + key + "\" must be true or false"};
  return it->get<bool>();
}

ConditionMode mode_of(const std::string& s, const std::string& where) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},   {"equals", ConditionMode::Equals},
      {"not_equal", ConditionMode::NotEqual}, {"true", ConditionMode::True}, {"false", ConditionMode::False},
      {"trigger", ConditionMode::Trigger}};
  // Names must match exactly, including case.
  for (const auto& [name, mode] : modes)
    if (s == name) return mode;
  throw JsonError{where + ": unknown condition mode \"" + s + "\""};
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::from_json(std::string_view text, const std::string& source) {
  if (text.size() > kMaxJsonBytes) {
    log_error("anim: animator description '", source, "' is larger than 1 MiB");
    return nullptr;
  }
  // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log_error("anim: animator description '", source, "' is not a JSON object");
    return nullptr;
  }
  try {
    // Without a name of its own the controller takes the source, which for load is the path.
    auto c = std::make_shared<AnimatorController>(j.contains("name") ? string_of(j, "name", "the file") : source);
    if (auto it = j.find("parameters"); it != j.end()) {
      if (!it->is_array()) throw JsonError{"\"parameters\" must be a list"};
      for (const auto& p : *it) {
        const std::string name = string_of(p, "name", "a parameter");
        const std::string where = "parameter '" + name + "'";
        const std::string type = string_of(p, "type", where);
        // An int default is read as a float and cut off towards zero, so 2.9 becomes 2. Whole
        // numbers up to the limit of 1e6 fit a float exactly.
        if (type == "float") c->add_float(name, number_or(p, "default", 0.0f, where));
        else if (type == "int") c->add_int(name, static_cast<int>(number_or(p, "default", 0.0f, where)));
        else if (type == "bool") c->add_bool(name, bool_or(p, "default", false, where));
        else if (type == "trigger") c->add_trigger(name);
        else throw JsonError{where + ": unknown type \"" + type + "\""};
      }
    }
    // States are read before the default state and the transitions, because both look names up in
    // the list built here.
    const auto& states = member(j, "states", "the file");
    if (!states.is_array() || states.empty()) throw JsonError{"\"states\" must be a non-empty list"};
    for (const auto& s : states) {
      const std::string name = string_of(s, "name", "a state");
      const std::string where = "state '" + name + "'";
      if (name == "any") throw JsonError{"a state may not be called \"any\" (it names the any-state)"};
      c->add_state(name, number_or(s, "length", 1.0f, where), bool_or(s, "loop", true, where),
                   number_or(s, "speed", 1.0f, where));
    }
    if (j.contains("default_state")) c->set_default_state(string_of(j, "default_state", "the file"));
    if (auto it = j.find("transitions"); it != j.end()) {
      if (!it->is_array()) throw JsonError{"\"transitions\" must be a list"};
      for (const auto& t : *it) {
        const std::string to = string_of(t, "to", "a transition");
        const std::string from = string_of(t, "from", "transition to '" + to + "'");
        const std::string where = "transition from '" + from + "' to '" + to + "'";
        // "any" is a reserved word here, which is why no state may bear that name.
        TransitionBuilder b = from == "any" ? c->add_any_state_transition(to) : c->add_transition(from, to);
        // Called only when the key is present, since the call itself switches the exit test on.
        if (t.contains("exit_time")) b.exit_time(number_or(t, "exit_time", 0.0f, where));
        b.duration(number_or(t, "duration", 0.0f, where));
        b.offset(number_or(t, "offset", 0.0f, where));
        b.can_transition_to_self(bool_or(t, "can_transition_to_self", false, where));
        if (auto cs = t.find("conditions"); cs != t.end()) {
          if (!cs->is_array()) throw JsonError{where + ": \"conditions\" must be a list"};
          for (const auto& cond : *cs)
            b.when(string_of(cond, "parameter", where), mode_of(string_of(cond, "mode", where), where),
                   number_or(cond, "threshold", 0.0f, where));
        }
      }
    }
    // Duplicate names, unknown references and unfit condition modes did not throw; they are caught
    // here.
    if (!c->valid()) {
      log_error("anim: animator description '", source, "' has errors (see above)");
      return nullptr;
    }
    return c;
  } catch (const JsonError& e) {
    log_error("anim: animator description '", source, "': ", e.what);
  } catch (const nlohmann::json::exception& e) {
    log_error("anim: animator description '", source, "': ", e.what());
  }
  // Both handlers end up here; the half-built controller was released when the exception left the
  // try block.
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::string& path) {
  // Opening at the end makes tellg return the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    log_error("anim: cannot open animator description '", path, "'");
    return nullptr;
  }
  const std::streamoff size = in.tellg();
  // Tested before the buffer is allocated. A failed tellg gives -1 and is turned away here too.
  if (size < 0 || static_cast<uint64_t>(size) > kMaxJsonBytes) {
    log_error("anim: animator description '", path, "' is larger than 1 MiB");
    return nullptr;
  }
  std::string text(static_cast<size_t>(size), '\0');
  // Reading has to start from the front again, as the file was opened at its end.
  in.seekg(0);
  // A file that has shrunk since its size was taken fails here, so the zero bytes left in the
  // buffer are not parsed.
  if (!in.read(text.data(), size)) {
    log_error("anim: cannot read animator description '", path, "'");
    return nullptr;
  }
  return from_json(text, path);
}

}  // namespace engine::anim
