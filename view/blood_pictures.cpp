#include "view/blood_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/bake_cache.h"
#include "engine/random.h"

namespace {

namespace math = engine::math;
using engine::Vec2;

constexpr int kW = kBloodPictureWidth;
constexpr int kH = kBloodPictureHeight;
constexpr float kRimWidth = 5.0f;  // pixels of darker blood along every edge
constexpr engine::Color kInner{0.62f, 0.03f, 0.03f, 1.0f};
constexpr engine::Color kRim{0.26f, 0.0f, 0.01f, 1.0f};

// Signed coverage in pixels (positive inside) of every shape drawn so far, per pixel.
class Field {
 public:
  Field() : s_(static_cast<size_t>(kW) * kH, -1e9f) {}

  // Evaluates `inside(x, y)` over a box (pixel centres) and keeps the largest value.
  template <class F>
  void add(float x0, float y0, float x1, float y1, F&& inside) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(kW - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(kH - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x) {
        float& s = s_[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
        s = std::max(s, inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      }
  }
  float at(int x, int y) const { return s_[static_cast<size_t>(y) * kW + static_cast<size_t>(x)]; }

 private:
  std::vector<float> s_;
};

void disc(Field& f, Vec2 c, float r) {
  f.add(c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1,
        [=](float x, float y) { return r - std::hypot(x - c.x, y - c.y); });
}

// A run of blood from `top` straight down, thinning, with a drop at its end (y grows down).
void drip(Field& f, Vec2 top, float length, float width) {
  const float bulb = width * 1.35f;
  f.add(top.x - bulb - 1, top.y - width - 1, top.x + bulb + 1, top.y + length + bulb + 1, [=](float x, float y) {
    const float t = std::clamp((y - top.y) / length, 0.0f, 1.0f);
    const float w = math::lerp(width, width * 0.55f, t);
    return w - std::hypot(x - top.x, y - (top.y + t * length));
  });
  disc(f, {top.x, top.y + length}, bulb);
}

// The middle of the view is never covered: nothing thrown off a splat may reach this box.
bool clear_of_middle(float x0, float y0, float x1, float y1) {
  constexpr float kHalfW = kW * 0.22f, kHalfH = kH * 0.22f;
  return x1 < kW * 0.5f - kHalfW || x0 > kW * 0.5f + kHalfW || y1 < kH * 0.5f - kHalfH || y0 > kH * 0.5f + kHalfH;
}

struct Spike {
  float angle, length, spread;
};

// One splat: a wobbly disc with spikes, droplets thrown outwards and drips below.
void splat(Field& f, engine::Random& rng, Vec2 c, float radius) {
  float amp[4], phase[4];
  const int harmonics[4] = {3, 5, 7, 11};
  const float base_amp[4] = {0.09f, 0.06f, 0.04f, 0.025f};
  for (int k = 0; k < 4; ++k) {
    amp[k] = base_amp[k] * rng.range(0.6f, 1.2f);
    phase[k] = rng.range(0.0f, 2 * math::kPi);
  }
  std::vector<Spike> spikes(static_cast<size_t>(rng.range(6, 11)));
  float wobble = 1.0f;
  for (int k = 0; k < 4; ++k) wobble += amp[k];
  for (Spike& s : spikes) {
    s = {rng.range(0.0f, 2 * math::kPi), rng.range(0.15f, 0.5f), rng.range(0.05f, 0.13f)};
    // Spikes pointing at the middle are shortened until their tips stay out of it.
    for (;;) {
      const float reach = radius * (wobble + s.length);
      const Vec2 tip{c.x + std::cos(s.angle) * reach, c.y + std::sin(s.angle) * reach};
      if (clear_of_middle(tip.x, tip.y, tip.x, tip.y) || s.length < 0.02f) break;
      s.length *= 0.7f;
    }
  }

  // The rim's distance by direction, tabulated once: the splat covers thousands of pixels,
  // and the harmonics and spikes need only be summed per direction.
  constexpr int kDirections = 2048;
  std::vector<float> edge(kDirections + 1);
  for (int i = 0; i <= kDirections; ++i) {
    const float theta = -math::kPi + 2 * math::kPi * static_cast<float>(i) / kDirections;
    float e = 1.0f;
    for (int k = 0; k < 4; ++k) e += amp[k] * std::sin(static_cast<float>(harmonics[k]) * theta + phase[k]);
    for (const Spike& sp : spikes) {
      const float d = std::fabs(std::remainder(theta - sp.angle, 2 * math::kPi)) / sp.spread;
      if (d < 1.0f) e += sp.length * (1.0f - d) * (1.0f - d);
    }
    edge[static_cast<size_t>(i)] = radius * e;
  }
  const float reach = radius * 1.9f;
  f.add(c.x - reach, c.y - reach, c.x + reach, c.y + reach, [&](float x, float y) {
    const float dx = x - c.x, dy = y - c.y;
    const float u = (std::atan2(dy, dx) + math::kPi) * (kDirections / (2 * math::kPi));
    const int i = std::clamp(static_cast<int>(u), 0, kDirections - 1);
    const float t = u - static_cast<float>(i);
    const float rim = edge[static_cast<size_t>(i)] + (edge[static_cast<size_t>(i) + 1] - edge[static_cast<size_t>(i)]) * t;
    return rim - std::sqrt(dx * dx + dy * dy);
  });

  const int droplets = rng.range(8, 17);
  for (int i = 0; i < droplets; ++i) {
    const float a = rng.range(0.0f, 2 * math::kPi);
    const float d = radius * rng.range(1.15f, 2.3f);
    const float r = std::max(1.2f, radius * rng.range(0.03f, 0.11f) * (2.4f - d / radius));
    const Vec2 p{c.x + std::cos(a) * d, c.y + std::sin(a) * d};
    if (clear_of_middle(p.x - r, p.y - r, p.x + r, p.y + r)) disc(f, p, r);
  }

  const int drips = rng.range(2, 5);
  for (int i = 0; i < drips; ++i) {
    // From the lower half of the splat's rim.
    const float a = math::kPi * rng.range(0.2f, 0.8f);
    const Vec2 top{c.x + std::cos(a) * radius * 0.8f, c.y + std::sin(a) * radius * 0.8f};
    const float length = radius * rng.range(0.5f, 1.6f), width = radius * rng.range(0.05f, 0.1f);
    const float bulb = width * 1.35f;
    if (clear_of_middle(top.x - bulb, top.y, top.x + bulb, top.y + length + bulb)) drip(f, top, length, width);
  }
}

// Where each variant's splats sit: angle around the picture's middle (degrees, 0 right,
// 90 down) and radius in pixels. Every centre lies near an edge or a corner.
struct Placement {
  float angle, radius;
};
const std::vector<Placement>& layout(int variant) {
  static const std::vector<Placement> layouts[kBloodPictureCount] = {
      {{215, 72}, {30, 52}, {150, 30}},
      {{325, 78}, {140, 56}},
      {{180, 66}, {0, 60}, {270, 34}},
      {{235, 48}, {275, 40}, {310, 54}, {100, 28}},
  };
  return layouts[variant];
}

}  // namespace

engine::Image make_blood_picture(int variant) {
  variant = ((variant % kBloodPictureCount) + kBloodPictureCount) % kBloodPictureCount;
  // A generator of its own: drawing pictures must not move the game's random sequence.
  engine::Random rng(0xB100D0ull + static_cast<uint64_t>(variant) * 7919ull);
  Field field;
  const Vec2 middle{kW * 0.5f, kH * 0.5f};
  for (const Placement& p : layout(variant)) {
    const float a = (p.angle + rng.range(-8.0f, 8.0f)) * math::kDeg2Rad;
    // On an ellipse close to the picture's border.
    const Vec2 c{middle.x + std::cos(a) * kW * 0.44f, middle.y + std::sin(a) * kH * 0.42f};
    splat(field, rng, c, p.radius * rng.range(0.9f, 1.1f));
  }

  engine::Image image(kW, kH, engine::Color::clear());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float s = field.at(x, y);
      const float cover = std::clamp(s + 0.5f, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const float depth = math::smooth_step(0.0f, 1.0f, s / kRimWidth);
      // A faint mottling so the blood does not look flat.
      const float mottle = 0.92f + 0.08f * std::sin(x * 0.071f + y * 0.023f) * std::sin(y * 0.093f - x * 0.017f);
      engine::Color c = math::lerp(kRim, kInner, depth);
      c.r *= mottle;
      c.a = cover * math::lerp(0.85f, 0.95f, depth);
      image.set_pixel(x, y, c);
    }
  return image;
}

const std::vector<engine::SpritePtr>& blood_pictures() {
  static const std::vector<engine::SpritePtr> pictures = [] {
    std::vector<engine::SpritePtr> out;
    for (int i = 0; i < kBloodPictureCount; ++i) {
      std::string name = "blood_splatter_" + std::to_string(i);
      // Kept across runs: drawing the four costs a start-up more than reading them back.
      auto make = [name, i] {
        return engine::BakeCache::instance().image(name, std::to_string(kW) + "x" + std::to_string(kH),
                                                   [i] { return make_blood_picture(i); });
      };
      // Made at the first hit, and freed once on the GPU.
      auto texture = engine::Texture::on_demand(kW, kH, make, name);
      out.push_back(engine::Sprite::whole(std::move(texture), std::move(name)));
    }
    return out;
  }();
  return pictures;
}
