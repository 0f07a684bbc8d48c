#pragma once
// The state description an Animator runs: parameters, states with clip lengths and loop
// flags, and transitions guarded by conditions, exit times and "any state" sources. One
// controller is built per template and shared, read-only, by every copy's Animator.
//
//   auto c = std::make_shared<AnimatorController>("soldier");
//   c->add_int("AnimState");
//   c->add_trigger("Attack");
//   c->add_state("idle", 1.2f);
//   c->add_state("shoot", 0.5f, false);
//   c->add_any_state_transition("shoot").when("Attack", ConditionMode::Trigger);
//   c->add_transition("shoot", "idle").exit_time(1.0f).duration(0.1f);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float default_float = 0.0f;
  int default_int = 0;
  bool default_bool = false;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of the clip at speed 1; an empty state lasts 1 s
  bool loop = true;
  float speed = 1.0f;
};

struct AnimatorCondition {
  int parameter = -1;  // index; -1 (an unknown name) never holds
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool has_exit_time = false;
  // Normalised time of the source state. Below 1 on a looping state it is met once per
  // loop; otherwise once, when the state's time first passes it.
  float exit_time = 0.0f;
  float duration = 0.0f;  // seconds of blending; 0 switches at once
  float offset = 0.0f;    // normalised time the destination starts at
  bool can_transition_to_self = false;  // any-state transitions only
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  // Builder for one transition, returned by the add_*transition calls.
  class TransitionBuilder {
   public:
    TransitionBuilder& when(std::string_view parameter, ConditionMode mode, float threshold = 0.0f);
    TransitionBuilder& exit_time(float normalized);
    TransitionBuilder& duration(float seconds);
    TransitionBuilder& offset(float normalized);
    TransitionBuilder& can_transition_to_self(bool can);

   private:
    friend class AnimatorController;
    TransitionBuilder(AnimatorController& c, size_t index) : c_(c), index_(index) {}
    AnimatorTransition& t() { return c_.transitions_[index_]; }
    AnimatorController& c_;
    size_t index_;
  };

  void add_float(std::string name, float value = 0.0f);
  void add_int(std::string name, int value = 0);
  void add_bool(std::string name, bool value = false);
  void add_trigger(std::string name);
  // The first state added is the default state.
  int add_state(std::string name, float length, bool loop = true, float speed = 1.0f);
  void set_default_state(std::string_view name);
  // Unknown state names log an error; such a transition never fires.
  TransitionBuilder add_transition(std::string_view from, std::string_view to);
  TransitionBuilder add_any_state_transition(std::string_view to);

  // Reads the JSON state description (see docs/anim.md). Null, with an error naming
  // `source` logged, on bad data.
  static std::shared_ptr<AnimatorController> from_json(std::string_view text, const std::string& source);
  static std::shared_ptr<AnimatorController> load(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int default_state() const { return default_state_; }
  int parameter_index(std::string_view name) const;  // -1 when absent
  int state_index(std::string_view name) const;      // -1 when absent
  bool valid() const { return valid_; }  // false after any error while building

 private:
  void add_parameter(AnimatorParameter p);
  TransitionBuilder add(int from, int to, bool known);

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int default_state_ = 0;
  bool valid_ = true;
};

}  // namespace engine::anim
