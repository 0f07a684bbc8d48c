#pragma once
// An easing curve: keyframes (time, value, in and out tangents) joined by cubic Hermite
// segments. Before the first key and after the last the curve holds the end value, so a
// progress a little past 1 never overshoots. Interface motion maps its progress through
// one; scene builders set them in code and the console by their text form (below).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace engine::anim {

struct Keyframe {
  float time = 0;
  float value = 0;
  float in_tangent = 0;   // slope arriving at the key
  float out_tangent = 0;  // slope leaving it
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;  // no keys: evaluates to 0 everywhere
  // Keys are sorted by time; of two at the same time the later one given is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Presets from (0, 0) to (1, 1).
  static AnimationCurve linear();
  static AnimationCurve ease_in_out();  // flat at both ends
  static AnimationCurve ease_in();      // flat at the start, arriving at slope 2
  static AnimationCurve ease_out();     // leaving at slope 2, flat at the end
  static AnimationCurve constant(float value);

  float evaluate(float time) const;  // a NaN time reads as the first key
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  void add_key(Keyframe key);

  // Text form: a preset's name ("linear", "ease_in_out", "ease_in", "ease_out"),
  // "constant V", or keys "TIME VALUE [IN [OUT]]" separated by commas; an omitted tangent
  // is 0 and an omitted out tangent equals the in tangent. At most kMaxKeys keys of finite
  // numbers within +-1e6; anything else is refused with the reason in `error`.
  static constexpr size_t kMaxKeys = 64;
  static std::optional<AnimationCurve> parse(std::string_view text, std::string* error = nullptr);
  std::string to_string() const;  // a preset's name where the keys are one, else the keys

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine::anim

namespace engine {

// Curves in fields and on the console travel in their text form.
template <>
struct ValueTraits<anim::AnimationCurve> {
  static constexpr ValueType type = ValueType::String;
  static std::optional<anim::AnimationCurve> from(const Value& v);
  static Value to(const anim::AnimationCurve& v) { return v.to_string(); }
};

}  // namespace engine
