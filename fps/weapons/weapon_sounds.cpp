/*
 * Synthesises the weapon sounds from seeded noise and decaying sine tones. shot(), whoosh() and
 * clicks() each fill a buffer of mono samples, build() picks the shapes for a gun kind, and make()
 * turns a buffer into a clip and adds it to the library. The public functions keep their results
 * in function-local statics, so the first call does the work and later calls return the same
 * clips. A clip's name therefore enters the library only once its function has been called.
 */
#include "fps/weapons/weapon_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/noise_source.h"

namespace fps {
namespace {

// Sets both the buffer lengths and the clip's playback rate, so tones keep their pitch if it
// changes. The low-pass coefficients work per sample, so the noise would sound different.
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

using Noise = engine::audio::NoiseSource;

// A shot: a burst of filtered noise (the crack) over a decaying low tone (the body).
struct ShotShape {
  float seconds;
  float crack_decay;   // seconds for the noise to fall by e
  float brightness;    // 0 dull .. 1 bright (low-pass coefficient)
  float body_hz;
  float body_decay;
  float tail_decay;    // a second, slower noise tail (echo of a big gun); 0 none
  float gain;
};

std::vector<float> shot(const ShotShape& s, uint64_t seed) {
  const int n = static_cast<int>(s.seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(seed);
  float low = 0, tail_low = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float x = noise.next();
    // One-pole low-pass: each sample moves `low` by this fraction towards the noise. 1 passes the
    // noise unchanged; a small value leaves a dull rumble.
    low += s.brightness * (x - low);
    tail_low += 0.08f * (x - tail_low);
    float v = low * std::exp(-t / s.crack_decay);
    // The pitch falls as body_hz * (1 - 0.6t): 190 Hz is about 161 Hz after 0.25 s. It would reach
    // zero at 1.67 s, when even the explosion's body has decayed below 1%.
    v += 0.8f * std::sin(kTwoPi * s.body_hz * t * (1.0f - 0.3f * t)) * std::exp(-t / s.body_decay);
    // The tail fades in over the first 50 ms (t * 20 reaches 1), which keeps the crack distinct.
    if (s.tail_decay > 0) v += 1.5f * tail_low * std::exp(-t / s.tail_decay) * std::min(1.0f, t * 20.0f);
    out[static_cast<size_t>(i)] = s.gain * v;
  }
  return out;
}

// A swish of air: band-limited noise under a rise-and-fall envelope.
std::vector<float> whoosh(float seconds, float brightness, float ring_hz, uint64_t seed) {
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  Noise noise(seed);
  float low = 0, lower = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Half a sine: zero at the start, 1 in the middle and back near zero, so the swish has no
    // click at either end.
    const float env = std::sin(3.14159265f * t / seconds);
    low += brightness * (noise.next() - low);
    // Subtracting a second low-pass of the same signal removes the lowest part and leaves a band.
    lower += brightness * (low - lower);
    float v = 2.5f * (low - lower) * env * env;
    // The ring stands outside the envelope: it is loudest at the start and falls by e every 80 ms.
    if (ring_hz > 0) v += 0.15f * std::sin(kTwoPi * ring_hz * t) * std::exp(-t / 0.08f);
    out[static_cast<size_t>(i)] = 0.7f * v;
  }
  return out;
}

// Mechanical clicks at the given times (a reload is two, the empty trigger one).
std::vector<float> clicks(float seconds, std::initializer_list<float> at, float ring_hz, uint64_t seed) {
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  Noise noise(seed);
  for (float start : at) {
    const int first = static_cast<int>(start * kRate);
    // A click lasts at most 1102 samples (50 ms), when its tone is down to about 1.5%, and is cut
    // at the buffer's end.
    for (int i = first; i < n && i < first + kRate / 20; ++i) {
      const float t = static_cast<float>(i - first) / kRate;
      // Added rather than assigned, so clicks that overlap would mix.
      out[static_cast<size_t>(i)] +=
          0.6f * (noise.next() * std::exp(-t / 0.004f) + std::sin(kTwoPi * ring_hz * t) * std::exp(-t / 0.012f));
    }
  }
  return out;
}

engine::audio::ClipPtr make(const std::string& name, const std::vector<float>& samples) {
  auto clip = engine::audio::AudioClip::from_float_samples(name, samples, 1, kRate);
  // A failed clip is not added to the library, and the caller receives the null.
  if (clip) engine::audio::ClipLibrary::instance().add(clip);
  return clip;
}

GunSounds build(GunKind kind) {
  const std::string base = std::string("weapon_") + gun_kind_name(kind);
  // Spaces the kinds far apart, leaving room for seed + 1 and seed + 2: kind value 1 uses 7936,
  // 7937 and 7938.
  const auto seed = static_cast<uint64_t>(kind) * 7919u + 17u;
  std::vector<float> fire;
  float click_hz = 1800;
  switch (kind) {
    case GunKind::Pistol: fire = shot({0.25f, 0.035f, 0.55f, 190, 0.04f, 0, 0.9f}, seed); click_hz = 2400; break;
    case GunKind::AssaultRifle: fire = shot({0.3f, 0.05f, 0.45f, 130, 0.05f, 0, 0.95f}, seed); click_hz = 1900; break;
    case GunKind::Shotgun: fire = shot({0.55f, 0.11f, 0.3f, 75, 0.1f, 0.15f, 1.0f}, seed); click_hz = 1200; break;
    case GunKind::SniperRifle: fire = shot({0.9f, 0.06f, 0.7f, 60, 0.09f, 0.35f, 1.0f}, seed); click_hz = 1500; break;
    case GunKind::MachineGun: fire = shot({0.3f, 0.06f, 0.35f, 95, 0.06f, 0, 1.0f}, seed); click_hz = 1000; break;
    case GunKind::Grenade: fire = whoosh(0.35f, 0.12f, 0, seed); click_hz = 3000; break;
    case GunKind::Knife: fire = whoosh(0.22f, 0.35f, 2600, seed); click_hz = 3400; break;
  }
  GunSounds s;
  s.fire = make(base + "_fire", fire);
  s.reload = make(base + "_reload", clicks(0.7f, {0.0f, 0.45f}, click_hz, seed + 1));
  // The empty click reuses the kind's click tone 1.6 times higher: 2400 Hz becomes 3840 Hz for the
  // pistol.
  s.empty = make(base + "_empty", clicks(0.06f, {0.0f}, click_hz * 1.6f, seed + 2));
  return s;
}

}  // namespace

const GunSounds& gun_sounds(GunKind kind) {
  // Indexed by the enum's value, so a new GunKind needs a larger array and loop as well as a case
  // in build().
  static const std::array<GunSounds, 7> all = [] {
    std::array<GunSounds, 7> a;
    for (int k = 0; k < 7; ++k) a[static_cast<size_t>(k)] = build(static_cast<GunKind>(k));
    return a;
  }();
  const auto index = static_cast<size_t>(kind);
  // A value outside the array gets entry 0; a negative one becomes a huge size_t and lands there
  // too.
  return all[index < all.size() ? index : 0];
}

engine::audio::ClipPtr explosion_clip() {
  // A long shot with very dull noise and a 38 Hz body makes the blast.
  static const engine::audio::ClipPtr clip = make("weapon_explosion", shot({2.0f, 0.25f, 0.06f, 38, 0.35f, 0.7f, 1.0f}, 99));
  return clip;
}

engine::audio::ClipPtr impact_clip() {
  static const engine::audio::ClipPtr clip = make("weapon_impact", clicks(0.08f, {0.0f}, 900, 5));
  return clip;
}

}  // namespace fps
