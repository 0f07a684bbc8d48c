#pragma once
// Surface pictures made in code: tileable noise and a few structured patterns (bricks,
// planks, corrugation, tiles, weave, camouflage). Pure CPU and deterministic for a seed,
// so the same texture comes out on every machine and in tests. Detail patterns are
// near-white greys, meant to be multiplied by a material's colour: a palette keeps its
// colours and gains grain. Every pattern tiles seamlessly (left meets right, top meets
// bottom), so surfaces can repeat them by world position.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace engine::render {

enum class Pattern {
  Grain,       // soft fbm: dirt, sand, plaster, fabric base
  Speckle,     // fine grit with pebbles: gravel, asphalt, concrete
  Grass,       // blades and clumps
  Bricks,      // running bond with mortar
  Planks,      // wood: grain along x, seams between boards
  Corrugated,  // sheet metal ridges along y
  RoofTiles,   // overlapping rows
  Crate,       // planks in a frame with a cross brace
  Weave,       // fabric threads
  Camo,        // blotches in up to four colours (not a detail grey)
  Brushed,     // gun metal: fine streaks and wear
};

struct PatternSpec {
  Pattern pattern = Pattern::Grain;
  int size = 128;          // width and height, a power of two
  uint32_t seed = 1;
  float contrast = 1.0f;   // how far the greys swing below white
  float scale = 1.0f;      // features per tile, relative to the pattern's own
  Color colors[4] = {Color::white(), Color::white(), Color::white(), Color::white()};  // camouflage
};

// The picture of a pattern.
Image synthesize(const PatternSpec& spec);

// Tileable value noise in [0, 1] with a cell per unit, wrapping every `period_x` cells
// across and `period_y` down.
float tile_noise(float x, float y, int period_x, int period_y, uint32_t seed);
// Sum of octaves of tile_noise with the same period in both directions, normalised to [0, 1].
float tile_fbm(float x, float y, int period, int octaves, uint32_t seed);

// The mean brightness (0..1) of an image's RGB, for scaling a material's colour so the
// textured surface keeps the palette's average.
float mean_brightness(const Image& image);

}  // namespace engine::render
