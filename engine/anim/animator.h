#pragma once
// A state machine on a scene object, run from an AnimatorController: int, float and bool
// parameters and triggers, the current state of layer 0 and its normalised time, and
// blended transitions. It advances with game time after the frame's Updates (or with
// unscaled time, for interfaces that animate while the game is paused).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/behaviour.h"

namespace engine::anim {

class AnimSystem;

struct AnimatorStateInfo {
  int index = -1;
  std::string_view name;
  float length = 0.0f;
  bool loop = false;
  float speed = 1.0f;
  // Grows past 1 as the state plays on: 2.5 is halfway through the third loop.
  float normalized_time = 0.0f;
  bool is_name(std::string_view n) const { return index >= 0 && name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
 public:
  // Starts over in the controller's default state with default parameter values.
  void set_controller(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters by name, or by index (parameter_id) on hot paths. A missing parameter or
  // one of another type is reported once per name and otherwise ignored.
  int parameter_id(std::string_view name) const;
  void set_float(std::string_view name, float value);
  void set_integer(std::string_view name, int value);
  void set_bool(std::string_view name, bool value);
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  float get_float(std::string_view name) const;
  int get_integer(std::string_view name) const;
  bool get_bool(std::string_view name) const;  // also whether a trigger is set
  void set_float(int id, float value);
  void set_integer(int id, int value);
  void set_bool(int id, bool value);
  void set_trigger(int id);

  // Layer 0.
  AnimatorStateInfo current_state() const;  // the source state while in a transition
  AnimatorStateInfo next_state() const;     // the destination; index -1 outside transitions
  std::string_view current_state_name() const { return current_state().name; }
  float normalized_time() const { return current_state().normalized_time; }
  bool is_in_transition() const { return next_ >= 0; }
  // Jumps to a state at once, ending any transition.
  void play(std::string_view state, float normalized_time = 0.0f);
  // Blends to a state over `seconds`.
  void cross_fade(std::string_view state, float seconds, float normalized_time = 0.0f);

  float speed() const { return speed_; }
  void set_speed(float s);
  AnimatorUpdateMode update_mode = AnimatorUpdateMode::Normal;
  // When false (the default), disabling the animator forgets its state and parameters.
  bool keep_state_on_disable = false;

  // Moves the machine on by `dt` seconds (before the animator's speed); the module calls
  // this every frame for enabled animators on active objects.
  void advance(float dt);
  void reset();

  void awake() override;
  void on_disable() override;
  void on_destroy() override;

  static void reflect(Reflect<Animator>& r);

 private:
  struct Param {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  const AnimatorParameter* checked(int id, ParameterType type, std::string_view name,
                                   bool trigger_as_bool = false) const;
  void complain(std::string_view what, std::string_view name) const;
  bool holds(const AnimatorCondition& c) const;
  bool exit_reached(const AnimatorTransition& t, float before, float after, bool fresh) const;
  bool try_transition(float before, float after, bool fresh);
  void begin(const AnimatorTransition& t);
  void enter(int state, float normalized_time);
  float state_length(int s) const;
  AnimatorStateInfo info(int state, float time) const;

  // Named wrappers for messages and the console.
  void play_named(const std::string& s) { play(s); }
  void set_trigger_named(const std::string& s) { set_trigger(std::string_view(s)); }
  void reset_trigger_named(const std::string& s) { reset_trigger(std::string_view(s)); }

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  int current_ = -1;
  float current_time_ = 0.0f;  // seconds into the current state, after speeds
  bool fresh_ = true;          // entered and not yet advanced: an exit time of 0 is due
  int next_ = -1;
  float next_time_ = 0.0f;
  float next_start_ = 0.0f;  // normalised time the destination started at
  float blend_elapsed_ = 0.0f;
  float blend_duration_ = 0.0f;
  float speed_ = 1.0f;
  AnimSystem* system_ = nullptr;
  mutable std::vector<std::string> complained_;
};

}  // namespace engine::anim
