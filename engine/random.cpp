/*
 * Turns a 64-bit seed into a repeatable stream of integers, floats and points. seed_with fills the
 * four state words, next_u64 advances them, and the other draws build on it. Rejection loops
 * consume a varying number of draws, so an added or removed call shifts later results.
 */
#include "engine/random.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::global() {
  static Random r(1);
  return r;
}

Random& Random::cosmetic() {
  static Random r(0x5eed);
  return r;
}

void Random::seed_with(uint64_t seed) {
  // splitmix advances seed on each pass, so the words differ and cannot all be zero, a state
  // next_u64 would never leave.
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: fast, and the same sequence on every platform for a given seed.
uint64_t Random::next_u64() {
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int max) {
  // Keeps span above zero for the modulo below, and consumes no draw.
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For range(0, 3) limit is UINT64_MAX, a multiple of 3, so just that value is redrawn.
  uint64_t x;
  do x = next_u64();
  while (x >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  return static_cast<float>(next_u64() >> 40) / 16777215.0f;
}

float Random::range(float min, float max) {
  if (min > max) std::swap(min, max);
  float v = min + (max - min) * value();
  // Rounding can carry the sum past max.
  return v > max ? max : v;
}

Vec3 Random::inside_unit_sphere() {
  for (;;) {
    Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (math::sqr_magnitude(p) <= 1.0f) return p;
  }
}

Vec2 Random::inside_unit_circle() {
  for (;;) {
    Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vec3 Random::on_unit_sphere() {
  for (;;) {
    Vec3 p = inside_unit_sphere();
    float m = math::magnitude(p);
    // Redraws points too near the centre to divide by their length.
    if (m > 1e-3f) return p / m;
  }
}

}  // namespace engine
