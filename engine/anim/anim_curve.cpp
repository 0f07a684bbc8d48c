/*
 * Builds easing curves from keys or text, samples them and writes them back as text. Keys enter a
 * curve through add_key, which keeps their times sorted and unique; evaluate relies on that for
 * its binary search and for dividing by the span between two keys. parse tries the preset names,
 * then the constant form, then a comma-separated key list, and to_string tests for the same forms
 * in the same order. The ValueTraits conversion at the end hands string values to parse.
 */
#include "engine/anim/anim_curve.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/value.h"

namespace engine::anim {
namespace {

// Checked only while parsing text; keys given in code are not held to it.
constexpr float kLimit = 1e6f;

struct Preset {
  const char* name;
  AnimationCurve (*make)();
};
// parse and to_string both read this table, so a preset added here can be read and written by
// name.
constexpr Preset kPresets[] = {{"linear", &AnimationCurve::linear},
                               {"ease_in_out", &AnimationCurve::ease_in_out},
                               {"ease_in", &AnimationCurve::ease_in},
                               {"ease_out", &AnimationCurve::ease_out}};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Always false, so a caller can report and return in one statement; a null `error` drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The numbers of one key, separated by blanks.
bool parse_numbers(std::string_view text, std::vector<float>& out, std::string* error) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    const std::string word(text.substr(i, j - i));
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(word.c_str(), &end);
    // The whole word must be used up, so "1.5x" fails; strtof also accepts "inf" and "nan", which
    // isfinite turns away.
    if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > kLimit)
      return fail(error, "'" + word + "' is not a number within +-1e6");
    out.push_back(v);
    if (out.size() > 4) return fail(error, "a key has at most four numbers: time value [in [out]]");
    i = j;
  }
  if (out.size() < 2) return fail(error, "a key needs a time and a value");
  return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& k : keys) add_key(k);
}

void AnimationCurve::add_key(Keyframe key) {
  // Finds the first key not earlier than the new one: an equal time is overwritten, otherwise
  // inserting here keeps the order.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time)
    *at = key;
  else
    keys_.insert(at, key);
}

AnimationCurve AnimationCurve::linear() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
AnimationCurve AnimationCurve::ease_in_out() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
AnimationCurve AnimationCurve::ease_in() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}}); }
AnimationCurve AnimationCurve::ease_out() { return AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}); }
AnimationCurve AnimationCurve::constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // The time now lies strictly between the first and last keys, so `next` is neither begin nor end
  // and the key before it exists. With keys at 0, 1 and 2, time 1 picks the segment from 1 to 2 at
  // s = 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights. Tangents are slopes per unit of time while s runs from 0 to 1, hence
  // the factor `span`. For ease_in at 0.5, h01 is 0.5 and h11 is -0.125, giving 0.5 * 1 - 0.125 *
  // 2 = 0.25.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

std::optional<AnimationCurve> AnimationCurve::parse(std::string_view text, std::string* error) {
  text = trim(text);
  if (text.empty()) {
    fail(error, "an empty curve (give a preset such as linear or keys such as \"0 0, 1 1\")");
    return std::nullopt;
  }
  for (const Preset& p : kPresets)
    if (text == p.name) return p.make();
  if (text.starts_with("constant")) {
    std::vector<float> numbers;
    const std::string_view rest = trim(text.substr(8));
    std::string why;
    // "constant V" is a one-key curve: time 0, value V.
    if (!parse_numbers("0 " + std::string(rest), numbers, &why) || numbers.size() != 2) {
      fail(error, "constant needs one number" + (why.empty() ? std::string() : ": " + why));
      return std::nullopt;
    }
    return constant(numbers[1]);
  }
  std::vector<Keyframe> keys;
  std::vector<float> numbers;
  size_t start = 0;
  // `<=` lets a trailing comma yield one last empty piece, so "0 0," is refused at key 2 instead
  // of passing as one key.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    // Counts keys as written, before those at equal times are merged.
    if (keys.size() == kMaxKeys) {
      fail(error, "more than " + std::to_string(kMaxKeys) + " keys");
      return std::nullopt;
    }
    std::string why;
    if (!parse_numbers(text.substr(start, comma - start), numbers, &why)) {
      fail(error, "key " + std::to_string(keys.size() + 1) + ": " + why);
      return std::nullopt;
    }
    Keyframe k{numbers[0], numbers[1], 0, 0};
    // "0 0 2" sets both slopes to 2; "0 0 2 5" arrives at 2 and leaves at 5.
    if (numbers.size() >= 3) k.in_tangent = k.out_tangent = numbers[2];
    if (numbers.size() == 4) k.out_tangent = numbers[3];
    keys.push_back(k);
    start = comma + 1;
  }
  return AnimationCurve(std::move(keys));
}

std::string AnimationCurve::to_string() const {
  for (const Preset& p : kPresets)
    if (*this == p.make()) return p.name;
  if (keys_.empty()) return "";
  // A single key with another time or a slope is written in full, since "constant V" would read
  // back with zeros there.
  if (keys_.size() == 1 && keys_[0].time == 0 && keys_[0].in_tangent == 0 && keys_[0].out_tangent == 0)
    return "constant " + format_float(keys_[0].value);
  std::string out;
  for (const Keyframe& k : keys_) {
    if (!out.empty()) out += ", ";
    out += format_float(k.time) + " " + format_float(k.value) + " " + format_float(k.in_tangent) + " " +
           format_float(k.out_tangent);
  }
  return out;
}

}  // namespace engine::anim

namespace engine {

std::optional<anim::AnimationCurve> ValueTraits<anim::AnimationCurve>::from(const Value& v) {
  // None gives a curve without keys; a value that is neither None nor a string is refused.
  if (v.is_none()) return anim::AnimationCurve{};
  const std::string* s = v.as_string();
  if (!s) return std::nullopt;
  // No error pointer is passed, so the reason for a refusal is lost here.
  return anim::AnimationCurve::parse(*s);
}

}  // namespace engine
