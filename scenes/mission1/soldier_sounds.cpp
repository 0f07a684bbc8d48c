#include "scenes/mission1/soldier_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/noise_source.h"

namespace scenes::mission1 {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kSeconds = 0.3f;
constexpr float kHeelAt = 0.004f;
constexpr float kPeak = 0.8f;

using Noise = engine::audio::NoiseSource;

struct StepShape {
  bool grit;         // dirt: the sole grinds grit after it lands
  float toe_delay;   // seconds from the heel to the toe
  float toe_gain;
  float thump_hz;    // the body of the boot meeting the ground
  float dullness;    // low-pass coefficient of the strike's noise; lower is duller
  float click_hz;    // hard ground: the heel's short ring; 0 for none
  uint64_t seed;
};

constexpr StepShape kShapes[] = {
    {true, 0.085f, 0.62f, 82, 0.16f, 0, 101},   {true, 0.072f, 0.55f, 95, 0.2f, 0, 202},
    {true, 0.098f, 0.68f, 74, 0.14f, 0, 303},   {true, 0.079f, 0.58f, 88, 0.18f, 0, 404},
    {false, 0.068f, 0.5f, 105, 0.42f, 2300, 505}, {false, 0.082f, 0.56f, 98, 0.38f, 1900, 606},
    {false, 0.075f, 0.47f, 112, 0.46f, 2650, 707}};
static_assert(std::size(kShapes) == kFootstepNames.size());

// One part of the step landing: a burst of two-pole low-passed noise with a fast attack,
// the thump under it, and on hard ground the click.
void strike(std::vector<float>& out, const StepShape& s, Noise& noise, float at, float gain, float decay) {
  const int first = static_cast<int>(at * kRate);
  const int last = std::min(static_cast<int>(out.size()), first + kRate / 6);
  float low = 0, lower = 0;
  for (int i = first; i < last; ++i) {
    const float t = static_cast<float>(i - first) / kRate;
    const float x = noise.next();
    low += s.dullness * (x - low);
    lower += s.dullness * (low - lower);
    const float attack = std::min(1.0f, t / 0.0015f);
    float v = 3.0f * lower * attack * std::exp(-t / decay);
    v += 0.6f * std::sin(kTwoPi * s.thump_hz * t) * attack * std::exp(-t / 0.018f);
    if (s.click_hz > 0) v += 0.3f * std::sin(kTwoPi * s.click_hz * t) * std::exp(-t / 0.005f);
    out[static_cast<size_t>(i)] += gain * v;
  }
}

// Grit crushed under the sole: sparse, short, bright crackles from the heel on, thinning
// out and fading after the toe has come down.
void grit(std::vector<float>& out, const StepShape& s, Noise& noise) {
  const int first = static_cast<int>((kHeelAt + 0.006f) * kRate);
  const float span = s.toe_delay + 0.13f;
  const int last = std::min(static_cast<int>(out.size()), first + static_cast<int>(span * kRate));
  constexpr float kPerSecond = 320.0f;
  constexpr int kCrackle = 28;  // samples, about 1.3 ms
  for (int i = first; i < last; ++i) {
    const float t = static_cast<float>(i - first) / kRate;
    const float density = std::exp(-t / (0.45f * span));
    if (noise.unit() >= kPerSecond / kRate * density) continue;
    const float amplitude = (0.1f + 0.22f * noise.unit()) * (1.0f - t / span);
    float previous = 0;
    for (int k = 0; k < kCrackle && i + k < last; ++k) {
      const float x = noise.next();
      // The difference of successive samples keeps only the bright part of the noise.
      out[static_cast<size_t>(i + k)] += amplitude * (x - previous) * std::exp(-static_cast<float>(k) / 6.0f);
      previous = x;
    }
  }
}

// Takes out the slow drift the low-passed bursts leave (a one-pole high-pass near 20 Hz).
void remove_drift(std::vector<float>& out) {
  constexpr float kPole = 0.994f;
  float last_in = 0, last_out = 0;
  for (float& v : out) {
    const float y = v - last_in + kPole * last_out;
    last_in = v;
    last_out = y;
    v = y;
  }
}

std::vector<float> footstep(const StepShape& s) {
  std::vector<float> out(static_cast<size_t>(kSeconds * kRate), 0.0f);
  Noise noise(s.seed);
  strike(out, s, noise, kHeelAt, 1.0f, 0.014f);
  strike(out, s, noise, kHeelAt + s.toe_delay, s.toe_gain, 0.01f);
  if (s.grit) grit(out, s, noise);
  remove_drift(out);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : out) v *= kPeak / peak;
  return out;
}

}  // namespace

const std::vector<engine::audio::ClipPtr>& soldier_footsteps() {
  static const std::vector<engine::audio::ClipPtr> clips = [] {
    std::vector<engine::audio::ClipPtr> made;
    made.reserve(kFootstepNames.size());
    for (size_t i = 0; i < kFootstepNames.size(); ++i) {
      auto clip = engine::audio::AudioClip::from_float_samples(kFootstepNames[i], footstep(kShapes[i]), 1, kRate);
      if (clip) engine::audio::ClipLibrary::instance().add(clip);
      made.push_back(std::move(clip));
    }
    return made;
  }();
  return clips;
}

bool is_footstep_name(std::string_view name) {
  return std::find(kFootstepNames.begin(), kFootstepNames.end(), name) != kFootstepNames.end();
}

engine::audio::ClipPtr soldier_footstep(std::string_view name) {
  const auto it = std::find(kFootstepNames.begin(), kFootstepNames.end(), name);
  if (it == kFootstepNames.end()) return nullptr;
  return soldier_footsteps()[static_cast<size_t>(it - kFootstepNames.begin())];
}

}  // namespace scenes::mission1
