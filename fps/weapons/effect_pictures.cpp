/*
 * Paints small greyscale effect sprites from formulas, pixel by pixel, the first time each is
 * asked for, and keeps them for the rest of the run. Shape lives in alpha and brightness in the
 * equal colour channels, so the pictures hold no hue.
 */
#include "fps/weapons/effect_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/render/texture_synth.h"

namespace fps {
namespace {

constexpr int kSize = 64;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Image draw(EffectPicture which) {
  engine::Image img(kSize, kSize, engine::Color::clear());
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres, so u runs from about -0.98 to 0.98, and r reaches about 1.39 in the
      // corners.
      const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(u * u + v * v);
      const float angle = std::atan2(v, u);
      float shade = 1.0f, alpha = 0.0f;
      switch (which) {
        case EffectPicture::Glow:
          // Clamped before multiplying: a corner's negative 1 - r would otherwise square to a
          // visible 0.15.
          alpha = clamp01(1.0f - r) * clamp01(1.0f - r);
          break;
        case EffectPicture::MuzzleStar: {
          // Five uneven spikes round a hot core.
          const float spikes = std::pow(std::fabs(std::cos(angle * 2.5f)), 6.0f) * (0.75f + 0.25f * std::sin(angle * 7.0f));
          const float reach = 0.28f + 0.7f * spikes;
          alpha = clamp01((reach - r) / reach) + clamp01(1.0f - r / 0.3f);
          alpha = clamp01(alpha);
          shade = clamp01(1.0f - r * 0.35f);
          break;
        }
        case EffectPicture::Puff: {
          const float n = engine::render::tile_fbm(u * 2.0f + 2.0f, v * 2.0f + 2.0f, 4, 4, 5);
          const float edge = 0.55f + 0.45f * n;
          // With n at 0.5 the edge is 0.775: the puff holds its full 0.8 alpha out to r 0.425 and
          // is gone at 0.775.
          alpha = clamp01((edge - r) / 0.35f) * (0.6f + 0.4f * n);
          shade = 0.75f + 0.25f * n;
          break;
        }
        case EffectPicture::Flame: {
          const float n = engine::render::tile_fbm(u * 1.5f + 2.0f, v * 3.0f + 2.0f, 4, 4, 9);
          const float lick = 0.5f + 0.5f * n - (v + 1.0f) * 0.18f;  // thinner towards the top
          alpha = clamp01((lick - std::fabs(u) * 1.1f) / 0.25f) * clamp01((1.0f - r) * 2.0f);
          shade = clamp01(0.7f + 0.5f * (1.0f - r));
          break;
        }
        case EffectPicture::BulletHole:
          // A dark pit inside a ring of chipped, lighter surface.
          if (r < 0.3f) {
            alpha = 1.0f;
            shade = 0.05f;
          } else {
            const float chips = 0.5f + 0.5f * std::sin(angle * 9.0f) * std::cos(angle * 4.0f);
            // The rim wanders between r 0.75 and 0.95 with chips, fading over the last 0.2.
            alpha = clamp01((0.75f + 0.2f * chips - r) / 0.2f) * 0.75f;
            shade = 0.3f;
          }
          break;
        case EffectPicture::Count:
          break;
      }
      img.set_pixel(x, y, {shade, shade, shade, alpha});
    }
  return img;
}

}  // namespace

const engine::SpritePtr& effect_picture(EffectPicture which) {
  // One slot per picture, indexed by the enum, so Count itself must not be passed. Static storage
  // keeps the returned reference valid.
  static std::array<engine::SpritePtr, static_cast<size_t>(EffectPicture::Count)> made;
  engine::SpritePtr& s = made[static_cast<size_t>(which)];
  if (!s) {
    auto texture = std::make_shared<engine::Texture>(draw(which), "effect_picture");
    s = engine::Sprite::whole(texture, "effect_picture");
    s->pixels_per_unit = kSize;  // one world unit across before the object's scale
  }
  return s;
}

}  // namespace fps
