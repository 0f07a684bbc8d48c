/*
 * Draws antialiased shapes pixel by pixel into an image and wraps it in a texture. Both makers
 * measure the distance from a pixel's centre to the shape's edge, turn it into a coverage from 0
 * to 1 and multiply the colour's alpha by it.
 */
#include "engine/ui/ui_textures.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Blends colours with straight alpha, dividing by the resulting alpha. Half-opaque over
// half-opaque gives alpha 0.75, with weights 2/3 for the top and 1/3 for the bottom. The early
// return avoids dividing by zero.
Color over(Color top, Color bottom) {
  float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return Color::clear();
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Color with_alpha(Color c, float coverage) { return {c.r, c.g, c.b, c.a * std::clamp(coverage, 0.0f, 1.0f)}; }

}  // namespace

TexturePtr make_rounded_rect_texture(int size, float radius, Color fill, Color outline, float outline_width) {
  size = std::clamp(size, 4, 1024);
  radius = std::clamp(radius, 0.0f, size * 0.5f);
  Image img(size, size, Color::clear());
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Signed distance to the rounded rectangle (negative inside).
      float px = std::fabs(x + 0.5f - half) - (half - radius);
      float py = std::fabs(y + 0.5f - half) - (half - radius);
      float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
      float d = outside + std::min(std::max(px, py), 0.0f) - radius;
      // A pixel centred on the edge gets half coverage. With size 64 and radius 16, the middle
      // pixel of the left column has d = -0.5 and is fully covered.
      float cover = 0.5f - d;
      Color c = with_alpha(fill, cover);
      if (outline_width > 0) {
        // The outline lies inside the shape: with width 2, d = -0.5 and d = -1.5 get full outline
        // and d = -2.5 none.
        float ring = std::min(cover, 0.5f + d + outline_width);
        c = over(with_alpha(outline, ring), c);
      }
      img.set_pixel(x, y, c);
    }
  return std::make_shared<Texture>(std::move(img), "rounded_rect");
}

TexturePtr make_disc_texture(int size, Color fill, float ring_width) {
  size = std::clamp(size, 4, 1024);
  Image img(size, size, Color::clear());
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = std::hypot(x + 0.5f - half, y + 0.5f - half);
      // Half coverage falls at half - 0.5, so the soft edge stays inside the image. For size 64
      // that is radius 31.5, and a ring_width of 4 puts the inner edge at 27.
      float cover = std::clamp(half - 0.5f - r + 0.5f, 0.0f, 1.0f);
      if (ring_width > 0) cover = std::min(cover, std::clamp(r - (half - 1 - ring_width) + 0.5f, 0.0f, 1.0f));
      img.set_pixel(x, y, with_alpha(fill, cover));
    }
  return std::make_shared<Texture>(std::move(img), "disc");
}

SpritePtr make_sprite(TexturePtr texture, std::string name) { return Sprite::whole(std::move(texture), std::move(name)); }

}  // namespace engine::ui
