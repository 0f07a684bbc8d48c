/*
 * Synthesises the interface sounds and music loops from tones and noise, and hands them out
 * through the clip library. interface_clip and music_loop look in the library first, then ask
 * baked_clip, passing a function that can make the clip, and add the result to the library. Making
 * a clip means sizing a Synth, mixing notes into its buffer and calling finish. Spoken clips are
 * not synthesised but taken from the library's voice files.
 */
#include "frontend/interface_clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include "engine/audio/baked_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/noise_source.h"

namespace frontend {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kInterfaceRate);

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so note 81 gives
// 880.
float midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

// A mono buffer of fixed length. tone, noise and kick add to what is there, so notes may overlap
// in any order; finish comes last because it scales the whole mix.
class Synth {
 public:
  explicit Synth(float seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0f) {}
  // Clamps to the buffer, so a note running past the end is cut off, losing its release, instead
  // of writing out of bounds.
  size_t index(float t) const { return std::min(s_.size(), static_cast<size_t>(std::max(0.0f, t) * kRate)); }

  // A tone with a few harmonics (`bright` sets how fast they fall off), an attack, an
  // exponential decay and a short release that ends it exactly at start + length. One
  // period of the harmonic mix is tabulated, so a sample costs a lookup, not four sines.
  void tone(float start, float length, float freq, float amp, float decay, float bright = 2.0f, float glide = 0.0f) {
    const Wave& wave = wave_for(bright);
    const size_t a = index(start), b = index(start + length);
    float cycle = 0;  // position in the period, 0..1
    // The factor per sample that brings the level to 1/e after decay seconds; multiplying by it
    // saves an exp for each sample.
    const float fall = std::exp(-1.0f / (decay * kRate));
    float decayed = 1;
    for (size_t i = a; i < b; ++i, decayed *= fall) {
      const float t = static_cast<float>(i - a) / kRate;
      // The frequency moves in a straight line to freq * (1 + glide) at the end of the note. In
      // "play" a glide of 1 takes 220 Hz to 440.
      cycle += freq * (1.0f + glide * t / length) / kRate;
      cycle -= std::floor(cycle);
      const float at = cycle * static_cast<float>(kTable);
      // Rounding can bring the position up to the table size itself; the limit keeps k + 1 inside
      // the table.
      const size_t k = std::min(kTable - 1, static_cast<size_t>(at));
      const float v = wave[k] + (wave[k + 1] - wave[k]) * (at - static_cast<float>(k));
      const float env = std::min(1.0f, t / 0.004f) * decayed * std::min(1.0f, (length - t) / 0.01f);
      s_[i] += amp * v * env;
    }
  }

  // Filtered noise: hats, snare, the clack of a mechanism.
  void noise(float start, float length, float amp, float decay, float brightness, uint64_t seed) {
    engine::audio::NoiseSource n(seed);
    const size_t a = index(start), b = index(start + length);
    float low = 0;
    const float fall = std::exp(-1.0f / (decay * kRate));
    float decayed = 1;
    for (size_t i = a; i < b; ++i, decayed *= fall) {
      const float t = static_cast<float>(i - a) / kRate;
      const float x = n.next();
      // At brightness 1 low stays 0 and the noise passes unchanged; at 0 low follows each sample
      // and nothing is left. Values between take away part of the slow movement.
      low += (1.0f - brightness) * (x - low);
      const float v = x - low;  // high-passed as brightness grows
      s_[i] += amp * v * std::min(1.0f, t / 0.002f) * decayed * std::min(1.0f, (length - t) / 0.005f);
    }
  }

  // A kick: a sine falling from 140 to 45 Hz.
  void kick(float start, float amp) {
    const size_t a = index(start), b = index(start + 0.3f);
    float phase = 0;
    for (size_t i = a; i < b; ++i) {
      const float t = static_cast<float>(i - a) / kRate;
      // The phase is summed sample by sample, so the falling frequency bends the sine without
      // jumps.
      phase += kTwoPi * (45.0f + 95.0f * std::exp(-t / 0.04f)) / kRate;
      s_[i] += amp * std::sin(phase) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.12f) * std::min(1.0f, (0.3f - t) / 0.01f);
    }
  }

  // A wave holds one entry more than this, the start of the next period, so interpolation after
  // the last step needs no wrap.
  static constexpr size_t kTable = 2048;
  using Wave = std::array<float, kTable + 1>;

  // One period of the harmonic mix, made once per brightness.
  const Wave& wave_for(float bright) {
    for (const auto& [b, w] : waves_)
      if (b == bright) return *w;
    auto w = std::make_unique<Wave>();
    for (size_t i = 0; i <= kTable; ++i) {
      const float x = kTwoPi * static_cast<float>(i) / static_cast<float>(kTable);
      float v = 0;
      // Harmonic h has the level 1 / h^bright, so a larger bright gives a duller tone: the second
      // harmonic is at 1/2 for 1 and at 1/8 for 3.
      for (int h = 1; h <= 4; ++h) v += std::sin(x * static_cast<float>(h)) / std::pow(static_cast<float>(h), bright);
      (*w)[i] = v;
    }
    waves_.emplace_back(bright, std::move(w));
    return *waves_.back().second;
  }

  engine::audio::ClipPtr finish(std::string name, float peak) {
    float top = 0;
    for (float v : s_) top = std::max(top, std::abs(v));
    // A silent buffer is skipped to avoid dividing by zero. Otherwise the mix is scaled to peak
    // and softly bent by tanh, which lifts the result a little: a peak of 0.8 ends near 0.88, and
    // a peak below 1 stays below 1.
    if (top > 0)
      for (float& v : s_) v = std::tanh(v * peak / top * 1.1f) / std::tanh(1.1f);
    return engine::audio::AudioClip::from_float_samples(std::move(name), s_, 1, kInterfaceRate);
  }

 private:
  std::vector<float> s_;
  // Held by pointer, so a reference returned by wave_for stays valid when the vector grows.
  std::vector<std::pair<float, std::unique_ptr<Wave>>> waves_;
};

// Returns null for an unknown name. A new sound needs its branch here and its name in
// tone_clip_names, or interface_clip looks for a voice file instead.
engine::audio::ClipPtr tone_clip(std::string_view name) {
  const std::string id = "ui/" + std::string(name);
  if (name == "click") {
    Synth s(0.06f);
    s.tone(0, 0.06f, 1900, 0.6f, 0.012f, 3);
    s.noise(0, 0.02f, 0.3f, 0.004f, 0.9f, 11);
    return s.finish(id, 0.7f);
  }
  if (name == "back") {
    Synth s(0.14f);
    s.tone(0, 0.06f, 1320, 0.5f, 0.02f, 3);
    s.tone(0.06f, 0.08f, 880, 0.5f, 0.025f, 3);
    return s.finish(id, 0.65f);
  }
  if (name == "buy") {
    Synth s(0.5f);
    s.noise(0, 0.05f, 0.4f, 0.01f, 0.7f, 23);
    s.tone(0.03f, 0.14f, midi(83), 0.5f, 0.08f, 1.5f);
    s.tone(0.12f, 0.38f, midi(88), 0.5f, 0.14f, 1.5f);
    return s.finish(id, 0.8f);
  }
  if (name == "upgrade") {
    Synth s(0.55f);
    const std::array<int, 4> notes{72, 76, 79, 84};
    // Notes start 0.08 s apart and last 0.1 s, so they overlap slightly. The last starts at 0.24 s
    // and its 0.31 s reach the buffer's end at 0.55.
    for (size_t i = 0; i < notes.size(); ++i)
      s.tone(0.08f * static_cast<float>(i), i + 1 == notes.size() ? 0.31f : 0.1f, midi(notes[i]), 0.45f, 0.09f);
    return s.finish(id, 0.8f);
  }
  if (name == "equip") {
    Synth s(0.3f);
    s.noise(0, 0.06f, 0.7f, 0.012f, 0.8f, 37);
    s.tone(0, 0.12f, 180, 0.5f, 0.03f, 1);
    s.noise(0.11f, 0.08f, 0.6f, 0.015f, 0.85f, 41);
    s.tone(0.11f, 0.19f, 2600, 0.15f, 0.04f, 4);
    return s.finish(id, 0.8f);
  }
  if (name == "lock") {
    Synth s(0.26f);
    s.tone(0, 0.12f, 196, 0.6f, 0.08f, 0.7f);
    s.tone(0.13f, 0.13f, 185, 0.6f, 0.08f, 0.7f);
    return s.finish(id, 0.7f);
  }
  if (name == "play") {
    Synth s(0.9f);
    s.noise(0, 0.45f, 0.25f, 0.3f, 0.6f, 53);
    s.tone(0, 0.45f, 220, 0.35f, 0.5f, 1.2f, 1.0f);
    // The chord and the kick enter at 0.4 s, just before the rising tone and noise end at 0.45.
    for (int n : {64, 67, 71}) s.tone(0.4f, 0.5f, midi(n), 0.3f, 0.25f);
    s.kick(0.4f, 0.6f);
    return s.finish(id, 0.85f);
  }
  return nullptr;
}

// One bar of four beats per chord; bass on the beats, the chord as a pad, kick, snare and
// hats. Every note ends inside the loop, so it repeats without a click.
engine::audio::ClipPtr loop_clip(std::string_view name) {
  struct Style {
    float bpm;
    std::array<std::array<int, 3>, 4> chords;
    std::array<int, 4> bass;
    bool driving;
  };
  Style style;
  if (name == "menu")
    style = {96, {{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}}, {33, 29, 36, 31}, false};
  else if (name == "mission")
    style = {128, {{{52, 55, 59}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}}}, {28, 28, 24, 26}, true};
  else
    return nullptr;
  // At 96 bpm a beat is 0.625 s and the four bars last 10 s; at 128 bpm they last 7.5 s.
  const float beat = 60.0f / style.bpm;
  const float bar = 4 * beat;
  Synth s(4 * bar);
  uint64_t seed = 101;
  for (int b = 0; b < 4; ++b) {
    const float t0 = static_cast<float>(b) * bar;
    for (int n : style.chords[static_cast<size_t>(b)]) s.tone(t0, bar - 0.02f, midi(n), 0.09f, bar * 0.9f, 2.5f);
    for (int k = 0; k < 4; ++k) {
      const float t = t0 + static_cast<float>(k) * beat;
      // The driving style lifts the bass by an octave on every second beat.
      const int bass = style.bass[static_cast<size_t>(b)] + (style.driving && k % 2 ? 12 : 0);
      s.tone(t, beat * (style.driving ? 0.45f : 0.9f), midi(bass), 0.35f, beat * 0.6f, 1.2f);
      if (style.driving || k % 2 == 0) s.kick(t, 0.5f);
      // The seed goes up for each hit, so no two snares or hats in a loop share one.
      if (k % 2 == 1) s.noise(t, 0.18f, 0.3f, 0.06f, 0.5f, ++seed);
      for (int h = 0; h < (style.driving ? 4 : 2); ++h) {
        const float step = beat / (style.driving ? 4.0f : 2.0f);
        s.noise(t + static_cast<float>(h) * step, 0.04f, h % 2 ? 0.06f : 0.1f, 0.012f, 0.95f, ++seed);
      }
    }
    // A lead figure over the second half of the bar in the menu's loop.
    if (!style.driving) {
      // The chord's top note, then its middle one, both an octave up.
      const auto& c = style.chords[static_cast<size_t>(b)];
      s.tone(t0 + 2 * beat, beat, midi(c[2] + 12), 0.12f, beat * 0.7f);
      s.tone(t0 + 3 * beat, beat - 0.02f, midi(c[1] + 12), 0.12f, beat * 0.7f);
    }
  }
  return s.finish("music/" + std::string(name), 0.8f);
}

}  // namespace

const std::vector<std::string_view>& tone_clip_names() {
  static const std::vector<std::string_view> names{"click", "back", "buy", "upgrade", "equip", "lock", "play"};
  return names;
}

const std::vector<std::string_view>& spoken_clip_names() {
  static const std::vector<std::string_view> names{
      "medic", "air_strike", "open_fire", "mission_accomplished", "under_heavy_fire", "player_killed_1",
      "player_killed_2"};
  return names;
}

// These two synthesise afresh on each call and bypass the library.
engine::audio::ClipPtr make_tone_clip(std::string_view name) { return tone_clip(name); }
engine::audio::ClipPtr make_music_loop(std::string_view name) { return loop_clip(name); }

engine::audio::ClipPtr interface_clip(std::string_view name) {
  auto& library = engine::audio::ClipLibrary::instance();
  const std::string id = "ui/" + std::string(name);
  if (auto c = library.find(id)) return c;
  if (std::find(tone_clip_names().begin(), tone_clip_names().end(), name) != tone_clip_names().end()) {
    auto c = engine::audio::baked_clip(id, "", [name] { return tone_clip(name); });
    // A failed clip is not added, so the next request tries again.
    if (c) library.add(c);
    return c;
  }
  // Any name outside the tone list ends here, whether or not spoken_clip_names has it.
  return library.get("voice/ui_" + std::string(name) + ".wav");
}

engine::audio::ClipPtr music_loop(std::string_view name) {
  auto& library = engine::audio::ClipLibrary::instance();
  const std::string id = "music/" + std::string(name);
  if (auto c = library.find(id)) return c;
  // Seconds of music take milliseconds to make: made once per build, then read back.
  auto c = engine::audio::baked_clip(id, "", [name] { return loop_clip(name); });
  if (c) library.add(c);
  return c;
}

}  // namespace frontend
