// The soldiers' generated footsteps: in the clip library under their names, a heel and
// then a toe, grit after the step on dirt and none on hard ground, every variant its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "scenes/mission1/soldier_sounds.h"

namespace {

using namespace scenes::mission1;
using engine::audio::ClipPtr;

constexpr float kWindow = 0.005f;  // seconds per envelope window

// Dividing by 32768 maps 16-bit samples to the range from -1 up to just below 1.
std::vector<float> as_float(const engine::audio::AudioClip& clip) {
  std::vector<float> v;
  for (int16_t s : clip.samples()) v.push_back(static_cast<float>(s) / 32768.0f);
  return v;
}

// RMS per 5 ms window, of the signal or of its first difference (its bright part).
std::vector<float> envelope(const engine::audio::AudioClip& clip, bool bright) {
  const std::vector<float> v = as_float(clip);
  // Whole samples per window, rounded down: 220 at 44100 Hz. The loop below drops a last window
  // that is not full.
  const size_t w = static_cast<size_t>(kWindow * static_cast<float>(clip.sample_rate()));
  std::vector<float> out;
  for (size_t start = 0; start + w <= v.size(); start += w) {
    double sum = 0;
    for (size_t i = start; i < start + w; ++i) {
      // The difference between neighbouring samples nearly cancels slow waves and keeps fast ones,
      // which makes it a cheap measure of high-frequency energy. The first sample is compared with
      // silence.
      const float x = bright ? v[i] - (i > 0 ? v[i - 1] : 0.0f) : v[i];
      sum += static_cast<double>(x) * x;
    }
    out.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(w))));
  }
  return out;
}

size_t window(float seconds) { return static_cast<size_t>(seconds / kWindow); }

// Searches from `from` up to but not including `to`, with `to` cut to the envelope's end. The
// result counts from the envelope's start, not from `from`, and the first of equal peaks wins.
size_t loudest(const std::vector<float>& env, size_t from, size_t to) {
  to = std::min(to, env.size());
  return static_cast<size_t>(std::max_element(env.begin() + static_cast<long>(from), env.begin() + static_cast<long>(to)) -
                             env.begin());
}

// The range excludes `to`; an empty one gives 0 instead of a division by zero.
float mean(const std::vector<float>& env, size_t from, size_t to) {
  to = std::min(to, env.size());
  float sum = 0;
  for (size_t i = from; i < to; ++i) sum += env[i];
  return to > from ? sum / static_cast<float>(to - from) : 0.0f;
}

struct Step {
  size_t heel = 0, toe = 0;
  float grit = 0;  // bright energy after the toe, relative to the heel's
};

Step analyse(const engine::audio::AudioClip& clip) {
  const std::vector<float> env = envelope(clip, false);
  const std::vector<float> bright = envelope(clip, true);
  Step s;
  s.heel = loudest(env, 0, window(0.025f));
  // The toe is sought 8 to 25 windows after the heel, so the heel's own decay is not taken for it.
  // With the heel at window 2, windows 10 to 27 are searched.
  s.toe = loudest(env, s.heel + window(0.04f), s.heel + window(0.13f));
  // Averages the bright envelope from 30 to 110 ms after the toe. Dividing by the heel's value
  // cancels the clip's loudness, so clips can be compared.
  s.grit = mean(bright, s.toe + window(0.03f), s.toe + window(0.11f)) / bright[s.heel];
  return s;
}

bool is_dirt(const std::string& name) { return name.find("_dirt_") != std::string::npos; }

TEST(SoldierSounds, EveryFootstepIsAShortMonoClipInTheLibrary) {
  const auto& clips = soldier_footsteps();
  ASSERT_EQ(clips.size(), kFootstepNames.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    SCOPED_TRACE(kFootstepNames[i]);
    ASSERT_TRUE(clips[i]);
    EXPECT_EQ(clips[i]->name(), kFootstepNames[i]);
    // The same pointer, not merely an equal clip: library, list and lookup by name share one
    // object.
    EXPECT_EQ(engine::audio::ClipLibrary::instance().find(kFootstepNames[i]), clips[i]);
    EXPECT_EQ(soldier_footstep(kFootstepNames[i]), clips[i]);
    EXPECT_TRUE(is_footstep_name(kFootstepNames[i]));
    EXPECT_EQ(clips[i]->channels(), 1) << "mono, so it is heard from the soldier";
    EXPECT_GT(clips[i]->length(), 0.15f);
    EXPECT_LT(clips[i]->length(), 0.4f) << "over before the next step of a run";
    int16_t peak = 0;
    for (int16_t s : clips[i]->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    // A peak of 0.8 is about 26214 in 16-bit samples.
    EXPECT_NEAR(peak / 32768.0f, 0.8f, 0.02f) << "every variant as loud as the others";
  }
  EXPECT_EQ(&soldier_footsteps(), &clips) << "made once";
  EXPECT_FALSE(soldier_footstep("soldier_step_mud_1"));
  EXPECT_FALSE(is_footstep_name("weapon_explosion"));
}

TEST(SoldierSounds, AStepIsAHeelThenAToeWithGritOnlyOnDirt) {
  float least_dirt_grit = 1e9f, most_hard_grit = 0;
  for (const ClipPtr& clip : soldier_footsteps()) {
    SCOPED_TRACE(clip->name());
    const std::vector<float> env = envelope(*clip, false);
    const Step s = analyse(*clip);
    EXPECT_LT(env[s.toe], env[s.heel]) << "the heel lands harder than the toe";
    EXPECT_GT(env[s.toe], 0.25f * env[s.heel]) << "the toe is heard";
    // The quietest window from the heel up to the toe; a real gap there is what separates two
    // strikes.
    const float between = *std::min_element(env.begin() + static_cast<long>(s.heel),
                                            env.begin() + static_cast<long>(s.toe));
    EXPECT_LT(between, 0.5f * env[s.toe]) << "two strikes, not one long one";
    EXPECT_LT(mean(env, env.size() - window(0.05f), env.size()), 0.1f * env[s.heel]) << "dies away";
    if (is_dirt(clip->name()))
      least_dirt_grit = std::min(least_dirt_grit, s.grit);
    else
      most_hard_grit = std::max(most_hard_grit, s.grit);
  }
  // The least gritty dirt clip is set against the grittiest hard one, so the factor of three holds
  // for every pair of them.
  EXPECT_GT(least_dirt_grit, 3 * most_hard_grit) << "dirt grinds after the step, hard ground does not";
}

TEST(SoldierSounds, EveryVariantSoundsDifferent) {
  const auto& clips = soldier_footsteps();
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b) {
      // Each pair is compared once, over the length of the shorter clip.
      const std::vector<float> x = as_float(*clips[a]), y = as_float(*clips[b]);
      const size_t n = std::min(x.size(), y.size());
      double dot = 0, xx = 0, yy = 0;
      for (size_t i = 0; i < n; ++i) {
        dot += static_cast<double>(x[i]) * y[i];
        xx += static_cast<double>(x[i]) * x[i];
        yy += static_cast<double>(y[i]) * y[i];
      }
      // Normalised correlation: 1 for the same waveform at any volume. A half-volume copy gives
      // 0.5 / sqrt(1 * 0.25) = 1, so a variant made by scaling alone would fail.
      EXPECT_LT(dot / std::sqrt(xx * yy), 0.9) << clips[a]->name() << " and " << clips[b]->name();
    }
}

}  // namespace
