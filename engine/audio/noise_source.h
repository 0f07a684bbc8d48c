#pragma once
// White noise for sounds made in code: xorshift64*, seeded per sound, so a generated clip
// is the same on every run and making one never moves the game's seeded generator.
#include <cstdint>

namespace engine::audio {

class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed) : x_(seed | 1) {}
  // The next sample, in [-1, 1).
  float next() {
    x_ ^= x_ >> 12;
    x_ ^= x_ << 25;
    x_ ^= x_ >> 27;
    return static_cast<float>((x_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
  }
  // The next sample mapped to [0, 1).
  float unit() { return 0.5f * (next() + 1.0f); }

 private:
  uint64_t x_;
};

}  // namespace engine::audio
