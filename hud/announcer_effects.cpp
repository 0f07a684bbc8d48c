#include "hud/announcer_effects.h"
#include "engine/audio/noise_source.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kAnnouncerEffectRate);
constexpr float kPeak = 0.9f;

using Noise = engine::audio::NoiseSource;

// One-pole low-pass; the cutoff may change every sample.
class LowPass {
 public:
  float run(float x, float cutoff_hz) {
    const float a = 1.0f - std::exp(-kTwoPi * cutoff_hz / kRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  float y_ = 0.0f;
};

class Buffer {
 public:
  explicit Buffer(float seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0f) {}
  size_t size() const { return s_.size(); }
  static float time(size_t i) { return static_cast<float>(i) / kRate; }
  size_t index(float t) const { return std::min(s_.size(), static_cast<size_t>(std::max(0.0f, t) * kRate)); }
  float& operator[](size_t i) { return s_[i]; }

  // A brassy note: a few harmonics, a short attack and release; `bend` is the relative
  // pitch change over the note and `vibrato` its depth at 6 Hz.
  void note(float start, float length, float freq, float amp, int harmonics = 4, float bend = 0.0f,
            float vibrato = 0.0f) {
    const size_t a = index(start), b = index(start + length);
    float phase = 0.0f;
    for (size_t i = a; i < b; ++i) {
      const float t = time(i) - start;
      const float u = t / length;
      const float f = freq * (1.0f + bend * u) * (1.0f + vibrato * std::sin(kTwoPi * 6.0f * t));
      phase += kTwoPi * f / kRate;
      float v = 0.0f;
      for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h * h);
      const float attack = std::min(1.0f, t / 0.012f);
      const float release = std::min(1.0f, (length - t) / 0.06f);
      s_[i] += amp * v * attack * release * (1.0f - 0.35f * u);
    }
  }

  // Noise through a closing low-pass with an exponential fade: the body of a blast or a shot.
  void burst(float start, float length, float amp, float cutoff_from, float cutoff_to, float decay, Noise& noise) {
    const size_t a = index(start), b = index(start + length);
    LowPass lp1, lp2;
    for (size_t i = a; i < b; ++i) {
      const float t = time(i) - start;
      const float cutoff = cutoff_to + (cutoff_from - cutoff_to) * std::exp(-t / (decay * 0.8f));
      const float v = lp2.run(lp1.run(noise.next(), cutoff), cutoff);
      const float attack = std::min(1.0f, t / 0.004f);
      const float tail = std::min(1.0f, (length - t) / 0.05f);
      s_[i] += amp * v * attack * tail * std::exp(-t / decay);
    }
  }

  // A falling sine with a quick fade: the low thump under an explosion.
  void thump(float start, float length, float from_hz, float to_hz, float amp, float decay) {
    const size_t a = index(start), b = index(start + length);
    float phase = 0.0f;
    for (size_t i = a; i < b; ++i) {
      const float t = time(i) - start;
      const float f = to_hz + (from_hz - to_hz) * std::exp(-t / decay);
      phase += kTwoPi * f / kRate;
      s_[i] += amp * std::sin(phase) * std::min(1.0f, t / 0.003f) * std::exp(-t / decay);
    }
  }

  // A metallic clank: two inharmonic partials that ring briefly.
  void clank(float start, float freq, float amp) {
    const size_t a = index(start), b = index(start + 0.25f);
    for (size_t i = a; i < b; ++i) {
      const float t = time(i) - start;
      const float env = std::exp(-t / 0.05f);
      s_[i] += amp * env * (std::sin(kTwoPi * freq * t) + 0.6f * std::sin(kTwoPi * freq * 1.53f * t));
    }
  }

  engine::audio::ClipPtr finish(std::string_view field, bool saturate) {
    if (saturate)
      for (float& v : s_) v = std::tanh(1.6f * v);
    float peak = 0.0f;
    for (float v : s_) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f)
      for (float& v : s_) v *= kPeak / peak;
    std::string name = "announcer/";
    name += field;
    return engine::audio::AudioClip::from_float_samples(std::move(name), s_, 1, kAnnouncerEffectRate);
  }

 private:
  std::vector<float> s_;
};

// Rising major arpeggio ending on a held chord.
engine::audio::ClipPtr success_music() {
  Buffer b(1.7f);
  const float step = 0.13f;
  b.note(0.0f * step, step, 523.25f, 0.5f);  // C5
  b.note(1.0f * step, step, 659.25f, 0.5f);  // E5
  b.note(2.0f * step, step, 783.99f, 0.5f);  // G5
  const float hold = 3.0f * step;
  b.note(hold, 1.2f, 1046.5f, 0.5f, 4, 0.0f, 0.004f);  // C6
  b.note(hold, 1.2f, 523.25f, 0.3f);
  b.note(hold, 1.2f, 659.25f, 0.25f);
  b.note(hold, 1.2f, 783.99f, 0.25f);
  return b.finish("success_music", false);
}

// Falling minor line onto a low C minor chord.
engine::audio::ClipPtr fail_music() {
  Buffer b(2.0f);
  const float step = 0.24f;
  b.note(0.0f * step, step, 392.0f, 0.5f, 5);   // G4
  b.note(1.0f * step, step, 311.13f, 0.5f, 5);  // Eb4
  b.note(2.0f * step, step, 261.63f, 0.5f, 5);  // C4
  const float hold = 3.0f * step;
  b.note(hold, 1.25f, 130.81f, 0.45f, 6);
  b.note(hold, 1.25f, 155.56f, 0.35f, 6);
  b.note(hold, 1.25f, 196.0f, 0.35f, 6);
  return b.finish("fail_music", false);
}

// The sad trombone: three sagging notes and a long wobbling one.
engine::audio::ClipPtr looser() {
  Buffer b(2.3f);
  b.note(0.00f, 0.36f, 293.66f, 0.55f, 7, -0.03f);  // D4
  b.note(0.38f, 0.36f, 277.18f, 0.55f, 7, -0.03f);  // C#4
  b.note(0.76f, 0.36f, 261.63f, 0.55f, 7, -0.03f);  // C4
  b.note(1.14f, 1.10f, 246.94f, 0.60f, 7, -0.04f, 0.025f);  // B3
  return b.finish("looser", false);
}

engine::audio::ClipPtr barrel_blast() {
  Buffer b(1.6f);
  Noise noise(0xB1A57);
  b.burst(0.0f, 1.6f, 1.0f, 4000.0f, 180.0f, 0.35f, noise);
  b.burst(0.0f, 0.08f, 0.6f, 8000.0f, 3000.0f, 0.02f, noise);  // the crack at the front
  b.thump(0.0f, 1.0f, 90.0f, 35.0f, 0.8f, 0.25f);
  return b.finish("barrel_blast", true);
}

// A far-off exchange: two bursts of rifle fire and a single shot, dull and with an echo.
engine::audio::ClipPtr fire_sound() {
  Buffer b(2.2f);
  Noise noise(0xF12E);
  const float shots[] = {0.00f, 0.10f, 0.21f, 0.30f, 0.86f, 0.97f, 1.09f, 1.55f};
  int n = 0;
  for (float t : shots) {
    const float amp = 0.8f - 0.08f * static_cast<float>(n++ % 3);
    b.burst(t, 0.09f, amp, 900.0f, 350.0f, 0.025f, noise);
    b.burst(t + 0.02f, 0.45f, amp * 0.22f, 500.0f, 200.0f, 0.16f, noise);  // the echo off the hills
  }
  return b.finish("fire_sound", false);
}

// An explosion, the rotor winding down and falling in pitch, and debris striking metal.
engine::audio::ClipPtr heli_destroy_sound() {
  Buffer b(3.0f);
  Noise noise(0x4E11);
  b.burst(0.0f, 2.6f, 1.0f, 3500.0f, 150.0f, 0.6f, noise);
  b.thump(0.0f, 1.4f, 80.0f, 30.0f, 0.9f, 0.4f);
  const size_t end = b.index(2.9f);
  float phase = 0.0f, rotor = 0.0f;
  for (size_t i = b.index(0.05f); i < end; ++i) {
    const float t = Buffer::time(i);
    const float u = t / 2.9f;
    phase += kTwoPi * (320.0f - 250.0f * u) / kRate;
    rotor += kTwoPi * (14.0f - 10.0f * u) / kRate;
    const float chop = 0.55f + 0.45f * std::sin(rotor);
    b[i] += 0.25f * std::sin(phase) * chop * (1.0f - u) * std::min(1.0f, t / 0.2f);
  }
  b.clank(0.62f, 1230.0f, 0.25f);
  b.clank(1.08f, 1870.0f, 0.2f);
  b.clank(1.51f, 1460.0f, 0.18f);
  return b.finish("heli_destroy_sound", true);
}

struct Effect {
  std::string_view field;
  engine::audio::ClipPtr (*make)();
};

constexpr Effect kEffects[] = {
    {"success_music", success_music}, {"fail_music", fail_music}, {"looser", looser},
    {"barrel_blast", barrel_blast},   {"fire_sound", fire_sound}, {"heli_destroy_sound", heli_destroy_sound},
};

}  // namespace

const std::vector<std::string_view>& announcer_effect_fields() {
  static const std::vector<std::string_view> fields = [] {
    std::vector<std::string_view> f;
    for (const Effect& e : kEffects) f.push_back(e.field);
    return f;
  }();
  return fields;
}

engine::audio::ClipPtr make_announcer_effect(std::string_view field) {
  for (const Effect& e : kEffects)
    if (e.field == field) return e.make();
  return nullptr;
}
