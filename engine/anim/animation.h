#pragma once
// The legacy animation component: named clips with lengths and wrap modes, played
// directly or cross-faded. It keeps the timing and weights game code reads; a renderer
// may sample poses from them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace engine::anim {

class AnimSystem;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationState {
  std::string name;
  float length = 0.0f;
  WrapMode wrap_mode = WrapMode::Default;  // Default takes the component's
  float time = 0.0f;                       // seconds; grows past the length except for Once and Loop
  float speed = 1.0f;
  float weight = 0.0f;
  bool enabled = false;  // playing
  float normalized_time() const { return length > 0.0f ? time / length : 0.0f; }

  float target_weight = 0.0f;
  float fade_rate = 0.0f;  // weight per second while fading; 0 when not fading
};

class Animation : public Behaviour {
 public:
  // A clip of the same name is replaced.
  void add_clip(std::string name, float length, WrapMode wrap = WrapMode::Default);
  void remove_clip(std::string_view name);
  AnimationState* state(std::string_view name);
  const AnimationState* state(std::string_view name) const;
  const std::vector<AnimationState>& states() const { return states_; }

  // Plays a clip at full weight and stops every other one. A clip that is already
  // playing goes on from where it is. False (logged) for an unknown clip.
  bool play();  // the default clip
  bool play(std::string_view name);
  // Fades the clip in over `fade_length` seconds and every other playing clip out; a clip
  // that has faded out stops.
  bool cross_fade(std::string_view name, float fade_length = 0.3f);
  void stop();  // every clip, rewound
  void stop(std::string_view name);
  void rewind(std::string_view name);
  bool is_playing() const;
  bool is_playing(std::string_view name) const;

  std::string clip;  // the default clip
  bool play_automatically = true;
  WrapMode wrap_mode = WrapMode::Default;  // Default: a clip plays once

  // Moves every playing clip on by `dt` seconds of game time; the module calls it every
  // frame for enabled components on active objects.
  void advance(float dt);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  static void reflect(Reflect<Animation>& r);

 private:
  static void halt(AnimationState& s);
  WrapMode wrap_of(const AnimationState& s) const;
  void play_named(const std::string& n) { play(std::string_view(n)); }
  void cross_fade_named(const std::string& n) { cross_fade(std::string_view(n)); }
  void stop_all() { stop(); }

  std::vector<AnimationState> states_;
  AnimSystem* system_ = nullptr;
};

}  // namespace engine::anim
