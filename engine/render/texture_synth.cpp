/*
 * Computes tiling textures on the CPU from hashed lattice noise and simple geometry. tile_noise
 * blends hashed values at lattice corners that wrap at a period, tile_fbm layers it in octaves,
 * and synthesize evaluates one pattern per pixel from these. Results depend only on the arguments,
 * so the same spec gives the same image. Seamless edges rely on each noise call using a period
 * equal to the number of cells its coordinates span across the tile.
 */
#include "engine/render/texture_synth.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Unsigned arithmetic wraps on overflow, which the mixing relies on; signed integers would make it
// undefined.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Uses the low 24 bits, as many as a float holds exactly, so the result covers 0 to 1 with both
// ends included.
float unit(uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff); }

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The remainder in C++ keeps the sign of v, so -1 with period 4 gives -1 and is lifted to 3. The
// period must be positive.
int wrap(int v, int period) {
  v %= period;
  return v < 0 ? v + period : v;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A grey of brightness v (1 = white) lowered by `contrast`.
uint8_t grey_byte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Writes one opaque pixel, clamping each channel to 0..1. The coordinates are not checked, so they
// must lie inside the image.
void put(Image& img, int x, int y, float r, float g, float b) {
  uint8_t* p = img.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  p[0] = grey_byte(r);
  p[1] = grey_byte(g);
  p[2] = grey_byte(b);
  p[3] = 255;
}

// Distance to the nearest line of a repeating set at `spacing` (in tile units), 0..spacing/2.
float line_distance(float v, float spacing) {
  // For v 0.3 and spacing 0.25 the fraction is 0.2, which gives a distance of 0.05 to the line at
  // 0.25.
  float f = v / spacing;
  f -= std::floor(f);
  return std::min(f, 1.0f - f) * spacing;
}

}  // namespace

// Value noise in 0..1, with periods below 1 raised to 1. Both corners of a cell are wrapped: with
// period 4, x = 3.5 blends columns 3 and 0, so the pattern continues across the edge.
float tile_noise(float x, float y, int period_x, int period_y, uint32_t seed) {
  period_x = std::max(1, period_x);
  period_y = std::max(1, period_y);
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  const uint32_t x0 = static_cast<uint32_t>(wrap(ix, period_x)), x1 = static_cast<uint32_t>(wrap(ix + 1, period_x));
  const uint32_t y0 = static_cast<uint32_t>(wrap(iy, period_y)), y1 = static_cast<uint32_t>(wrap(iy + 1, period_y));
  const float a = unit(hash(x0, y0, seed)), b = unit(hash(x1, y0, seed));
  const float c = unit(hash(x0, y1, seed)), d = unit(hash(x1, y1, seed));
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float tile_fbm(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += tile_noise(x, y, period, period, seed + static_cast<uint32_t>(o) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    period *= 2;
  }
  return sum / norm;
}

// Fills a square of at least 8 by 8 texels. Most patterns set a brightness g and a small red tint,
// which the end of the loop writes.
Image synthesize(const PatternSpec& spec) {
  const int n = std::max(8, spec.size);
  Image img;
  img.width = img.height = n;
  img.rgba.assign(static_cast<size_t>(n) * static_cast<size_t>(n) * 4, 255);
  const float c = spec.contrast;
  const uint32_t seed = spec.seed;
  const float inv = 1.0f / static_cast<float>(n);
  // The number of base cells across the tile, whole so that the noise can wrap: scale 1 gives 4,
  // and a scale of 0.1 rounds to 0 and is raised to 1.
  const int base = std::max(1, static_cast<int>(std::lround(4.0f * spec.scale)));

  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv;  // 0..1 across the tile
      float g = 1.0f;
      float r_tint = 0, b_tint = 0;
      switch (spec.pattern) {
        case Pattern::Grain: {
          const float f = tile_fbm(u * base, v * base, base, 5, seed);
          g = 1.0f - c * 0.28f * (1.0f - f);
          break;
        }
        case Pattern::Speckle: {
          const float f = tile_fbm(u * base, v * base, base, 4, seed);
          // Grit two texels across: finer would only shimmer once mipmapped away.
          const int cells = n / 2;
          const float grit = tile_noise(u * cells, v * cells, cells, cells, seed + 7);
          const float pebble = tile_noise(u * base * 6, v * base * 6, base * 6, base * 6, seed + 3);
          // Only the peaks of the pebble noise show: the term is 0 up to 0.72 and reaches full
          // strength near 0.887.
          g = 1.0f - c * (0.2f * (1.0f - f) + 0.08f * grit + 0.12f * std::clamp((pebble - 0.72f) * 6.0f, 0.0f, 1.0f));
          break;
        }
        case Pattern::Grass: {
          const float clump = tile_fbm(u * base, v * base, base, 4, seed);
          // Far more cells across u than v stretch the noise into narrow strokes along v.
          const float blade = tile_noise(u * base * 16, v * base * 3, base * 16, base * 3, seed + 5);
          const int cells = n / 2;
          const float grit = tile_noise(u * cells, v * cells, cells, cells, seed + 9);
          g = 1.0f - c * (0.24f * (1.0f - clump) + 0.16f * blade * grit);
          r_tint = -0.04f * clump * c;
          break;
        }
        case Pattern::Bricks: {
          // Twice a whole number, so the row count is even and the half-brick shift still
          // alternates across the top and bottom edges. With base 4 there are 8 rows of 4 bricks,
          // and odd rows shift by 0.125.
          const int rows = std::max(2, 2 * base);
          const float row_h = 1.0f / static_cast<float>(rows);
          const int row = static_cast<int>(v / row_h);
          const float bricks_per_row = static_cast<float>(rows) / 2.0f;
          const float shift = (row % 2) ? 0.5f / bricks_per_row : 0.0f;
          const float bu = u + shift;
          const float mortar_v = line_distance(v, row_h);
          const float mortar_u = line_distance(bu, 1.0f / bricks_per_row);
          const int brick = static_cast<int>(std::floor(bu * bricks_per_row));
          // A shifted row has a brick cut by the tile's edge. With 4 bricks, u 0.95 lands in brick
          // 4, which wraps to 0, so both halves get the same tone.
          const float tone = unit(hash(static_cast<uint32_t>(wrap(brick, static_cast<int>(bricks_per_row))),
                                       static_cast<uint32_t>(row), seed));
          const float grain = tile_fbm(u * 16, v * 16, 16, 3, seed + 1);
          // Both joints are measured against the row height, so upright and level mortar come out
          // equally wide.
          const bool mortar = mortar_v < row_h * 0.09f || mortar_u < row_h * 0.09f;
          g = mortar ? 1.0f - c * 0.05f : 1.0f - c * (0.12f + 0.2f * tone + 0.12f * (1.0f - grain));
          if (!mortar) r_tint = 0.03f * c;
          break;
        }
        case Pattern::Planks: {
          const int boards = std::max(2, base);
          const float board_h = 1.0f / static_cast<float>(boards);
          const int board = static_cast<int>(v / board_h);
          const float seam = line_distance(v, board_h);
          const float tone = unit(hash(static_cast<uint32_t>(board), 0, seed));
          // Few cells along u and many along v draw the grain out along the board. The tone offset
          // and the seed per board keep neighbours from sharing it.
          const float grain = tile_noise(u * 3, v * 64 + tone * 7, 3, 64, seed + static_cast<uint32_t>(board));
          const float fine = tile_noise(u * 40, v * 160, 40, 160, seed + 11);
          g = seam < board_h * 0.05f ? 1.0f - c * 0.45f
                                     : 1.0f - c * (0.1f + 0.16f * tone + 0.16f * grain + 0.08f * fine);
          break;
        }
        case Pattern::Corrugated: {
          // A whole number of ridges, 16 for base 4, makes the cosine end the tile at the phase it
          // started with.
          const float ridges = static_cast<float>(std::max(4, 16 * base / 4));
          const float wave = 0.5f + 0.5f * std::cos(u * ridges * 6.2831853f);
          const float rust = tile_fbm(u * base, v * base, base, 4, seed);
          // Rust darkens from nothing at 0.62 up to 0.18 at 1, before contrast, so its shading has
          // no hard edge; the red tint does switch on at once.
          g = 1.0f - c * (0.3f * (1.0f - wave) + (rust > 0.62f ? 0.18f * (rust - 0.62f) / 0.38f : 0.0f));
          if (rust > 0.62f) r_tint = 0.06f * c;
          break;
        }
        case Pattern::RoofTiles: {
          // Even, like the brick rows, so the stagger tiles. With base 4 there are 8 rows of 4
          // tiles, each 0.25 wide, and odd rows shift by 0.125.
          const int rows = std::max(4, 2 * base);
          const float row_h = 1.0f / static_cast<float>(rows);
          const float in_row = std::fmod(v, row_h) / row_h;  // 0 at the lower edge of a row
          const int row = static_cast<int>(v / row_h);
          const float shift = (row % 2) ? 0.5f / static_cast<float>(rows / 2) : 0.0f;
          const float across = line_distance(u + shift, 2.0f / static_cast<float>(rows));
          const int tile = wrap(static_cast<int>(std::floor((u + shift) * static_cast<float>(rows / 2))), rows / 2);
          const float tone = unit(hash(static_cast<uint32_t>(tile), static_cast<uint32_t>(row), seed));
          g = 1.0f - c * (0.32f * in_row * in_row + (across < row_h * 0.08f ? 0.2f : 0.0f) + 0.12f * tone);
          break;
        }
        case Pattern::Crate: {
          const float frame = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
          const float diagonal = std::fabs(u - v);
          const float board_seam = line_distance(v, 0.25f);
          const float grain = tile_noise(u * 4, v * 48, 4, 48, seed);
          if (frame < 0.09f || diagonal < 0.06f)
            g = 1.0f - c * (0.08f + 0.12f * grain);
          else
            g = board_seam < 0.012f ? 1.0f - c * 0.5f : 1.0f - c * (0.2f + 0.15f * grain);
          // Darkens a thin band along the inner edge of the frame, on top of whichever shade was
          // chosen, so it also crosses the diagonal brace.
          if (frame > 0.085f && frame < 0.1f) g -= 0.25f * c;
          break;
        }
        case Pattern::Weave: {
          const float threads = static_cast<float>(32 * base / 4);
          const float wx = 0.5f + 0.5f * std::sin(u * threads * 6.2831853f);
          const float wy = 0.5f + 0.5f * std::sin(v * threads * 6.2831853f);
          const float f = tile_fbm(u * base, v * base, base, 3, seed);
          g = 1.0f - c * (0.1f * (wx * wy) + 0.16f * (1.0f - f));
          break;
        }
        case Pattern::Camo: {
          const float a = tile_fbm(u * base, v * base, base, 4, seed);
          const float b = tile_fbm(u * base, v * base, base, 4, seed + 31);
          // Later tests override earlier ones: a 0.6 with b 0.65 ends as colour 2, not 1. The
          // index runs from 0 to 3, so the spec needs four colours.
          int k = a > 0.56f ? 1 : 0;
          if (b > 0.6f) k = 2;
          if (a < 0.36f && b < 0.42f) k = 3;
          const Color col = spec.colors[k];
          const float grain = tile_noise(u * 64, v * 64, 64, 64, seed + 2);
          const float shade = 1.0f - c * 0.08f * grain;
          put(img, x, y, col.r * shade, col.g * shade, col.b * shade);
          // Goes on to the next pixel, since this pattern has already written its own colour and
          // must not get the grey and dither below.
          continue;
        }
        case Pattern::Brushed: {
          const float streak = tile_noise(u * 2, v * 96, 2, 96, seed);
          const float wear = tile_fbm(u * base, v * base, base, 4, seed + 3);
          // Strongly worn spots have a negative term and can lift g above 1, which the clamp when
          // writing brings back to white.
          g = 1.0f - c * (0.12f * streak + (wear > 0.66f ? -0.1f : 0.08f));
          break;
        }
      }
      // A dither of a third of a step breaks the contour bands a soft gradient would
      // show in eight bits, which grazing views stretch into rings.
      const float dither = (unit(hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 991)) - 0.5f) / 255.0f;
      // The same dither goes to all three channels, so it varies the brightness without adding
      // coloured specks.
      put(img, x, y, g + r_tint + dither, g + dither, g + b_tint + dither);
    }
  }
  return img;
}

// The plain average of red, green and blue over the image, scaled to 0..1 with alpha ignored; a
// pure red picture gives a third. An empty image counts as white.
float mean_brightness(const Image& image) {
  if (image.rgba.empty()) return 1.0f;
  double sum = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
  return static_cast<float>(sum / (static_cast<double>(image.rgba.size() / 4) * 3.0 * 255.0));
}

}  // namespace engine::render
