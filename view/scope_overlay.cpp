#include "view/scope_overlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/bake_cache.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_textures.h"
#include "engine/world.h"
#include "fps/player/aim_sights.h"

namespace {

// The lens is a square as tall as the reference screen; bars fill the width beside it.
constexpr float kLensSize = 800.0f;

}  // namespace

void ScopeOverlay::update() {
  const fps::AimSights* s = sights.get();
  engine::GameObject* m = mask.get();
  if (!m) return;
  const bool show = s && s->scope_view;
  if (m->active_self() != show) m->set_active(show);
}

engine::TexturePtr ScopeOverlay::make_lens_texture(int size) {
  size = std::clamp(size, 16, 2048);
  // Kept across runs: a million pixels are read back faster than they are worked out.
  auto make = [size] {
    return engine::BakeCache::instance().image("scope_lens", std::to_string(size), [size] { return draw_lens(size); });
  };
  // Four megabytes that are made only once the scope is first raised, and freed once the
  // GPU holds them.
  return engine::Texture::on_demand(size, size, make, "scope_lens");
}

engine::Image ScopeOverlay::draw_lens(int size) {
  // Every pixel is the same near-black; only its alpha varies, written straight into the
  // image's bytes (a million pixels at start-up).
  engine::Image img(size, size, engine::Color(0.02f, 0.02f, 0.03f, 1));
  const float half = size * 0.5f;
  const float lens = half - 1.0f;
  const float line = std::max(1.0f, size / 512.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - half, dy = y + 0.5f - half;
      float r = std::sqrt(dx * dx + dy * dy);
      // Soft edge a few pixels wide, darkening toward the rim as a real lens does.
      float clear = std::clamp((lens - r) / 3.0f, 0.0f, 1.0f);
      float rim = std::clamp((r - lens * 0.82f) / (lens * 0.18f), 0.0f, 1.0f);
      float alpha = 1.0f - clear + clear * rim * 0.35f;
      // The reticle: a fine cross with thicker posts toward the edge and a gap at the middle.
      float ax = std::abs(dx), ay = std::abs(dy);
      bool post = (ax < line * 3 && ay > lens * 0.55f) || (ay < line * 3 && ax > lens * 0.55f);
      bool hair = (ax < line && ay > size * 0.02f) || (ay < line && ax > size * 0.02f);
      if (r < lens && (post || hair)) alpha = 1.0f;
      const size_t a = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3;
      img.rgba[a] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return img;
}

ScopeOverlay& ScopeOverlay::build(engine::World& world, engine::GameObject& canvas) {
  using engine::ui::Image;
  using engine::ui::RectTransform;
  static const engine::SpritePtr lens_sprite = engine::ui::make_sprite(make_lens_texture(1024), "scope_lens");

  engine::GameObject& root = world.create_object("ScopeOverlay", &canvas);
  root.add<RectTransform>().stretch();
  engine::GameObject& m = world.create_object("Mask", &root);
  m.add<RectTransform>().stretch();

  engine::GameObject& lens = world.create_object("Lens", &m);
  lens.add<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {kLensSize, kLensSize});
  auto& lens_image = lens.add<Image>();
  lens_image.sprite = lens_sprite;
  lens_image.raycast_target = false;  // the fire and zoom controls stay usable
  for (int side = 0; side < 2; ++side) {
    engine::GameObject& bar = world.create_object(side == 0 ? "LeftBar" : "RightBar", &m);
    auto& rt = bar.add<RectTransform>();
    rt.anchor_min = {side == 0 ? 0.0f : 0.5f, 0.0f};
    rt.anchor_max = {side == 0 ? 0.5f : 1.0f, 1.0f};
    rt.pivot = {side == 0 ? 0.0f : 1.0f, 0.5f};
    rt.anchored_position = {0, 0};
    rt.size_delta = {-kLensSize * 0.5f, 0};
    auto& bar_image = bar.add<Image>();
    bar_image.color = engine::Color(0.02f, 0.02f, 0.03f, 1);
    bar_image.raycast_target = false;
  }
  m.set_active(false);
  auto& overlay = root.add<ScopeOverlay>();
  overlay.mask = m;
  return overlay;
}

void ScopeOverlay::reflect(engine::Reflect<ScopeOverlay>& r) {
  r.name("ScopeOverlay");
  r.field("mask", &ScopeOverlay::mask);
}
