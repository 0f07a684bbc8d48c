#pragma once
// The program's one random generator. All game randomness goes through it, so a seed
// reproduces a run.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_with(seed); }

  static Random& global();  // the generator every game behaviour uses
  // For looks and sounds only (which death cry, how long a scratch): drawing from it leaves
  // the game's sequence, and so a seeded mission, unchanged. Fixed seed, never reseeded.
  static Random& cosmetic();
  void seed_with(uint64_t seed);
  uint64_t next_u64();

  int range(int min, int max);          // [min, max); swapped bounds are swapped back; min when equal
  float range(float min, float max);    // [min, max], both ends included
  float value();                        // [0, 1], both ends included
  Vec3 inside_unit_sphere();
  Vec2 inside_unit_circle();
  Vec3 on_unit_sphere();

 private:
  uint64_t s_[4];
};

}  // namespace engine
