// An easing curve's text form, as the console and reflected fields give it: a curve that is
// accepted prints back to text that reads as the same curve, and evaluates to finite values.
#include <cmath>
#include <limits>

#include "engine/anim/anim_curve.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::anim::AnimationCurve;
  std::string error;
  auto curve = AnimationCurve::parse(fuzz::text(data, size), &error);
  if (!curve) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(curve->size() <= AnimationCurve::kMaxKeys);
  const std::string text = curve->to_string();
  auto again = AnimationCurve::parse(text, &error);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *curve);
  for (float t : {-1e7f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f, 1e7f, std::numeric_limits<float>::quiet_NaN()})
    FUZZ_CHECK(std::isfinite(curve->evaluate(t)));
  for (const auto& k : curve->keys()) FUZZ_CHECK(std::isfinite(curve->evaluate(k.time)));
  return 0;
}
