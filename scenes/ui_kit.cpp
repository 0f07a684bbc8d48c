/*
 * Holds the helpers that scene builders use to put interface trees together, and the sprites they
 * share. The label helper builds on node(), which creates a child object and places its rectangle;
 * panel_image() adds a picture to an object that already exists. The sprites are drawn in code on
 * the first call to Art::get() and kept until the program ends. The references returned by the
 * helpers let the caller set further properties.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_textures.h"
#include "engine/world.h"

namespace scenes::ui {

using namespace engine::ui;

namespace {

// Four bars around a gap and a centre dot, white with a dark rim so it reads on sky and
// on walls alike; the crosshair behaviour tints it.
engine::TexturePtr make_crosshair_texture(int size) {
  engine::Image img(size, size, engine::Color::clear());
  // For size 64 this gives a centre of 32, a gap of 8, bars 24 long and a half width of 2. The
  // minimum of 1 keeps the bars visible at small sizes.
  const int c = size / 2, gap = size / 8, len = size * 3 / 8, half_w = std::max(1, size / 32);
  // Both corners are included, and the rectangle is cut to the image. At size 64 the upper bar
  // runs to 32 + 8 + 24 = 64, one past the last row, so the cut is needed.
  auto paint = [&](int x0, int y0, int x1, int y1, engine::Color col) {
    for (int y = std::max(0, y0); y <= std::min(size - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(size - 1, x1); ++x) img.set_pixel(x, y, col);
  };
  const engine::Color rim(0, 0, 0, 0.55f), white = engine::Color::white();
  // All the rims are drawn before any white, one pixel larger on each side. Drawing each shape
  // whole in turn could let a later rim cover an earlier white part.
  for (int pass = 0; pass < 2; ++pass) {
    int grow = pass == 0 ? 1 : 0;
    engine::Color col = pass == 0 ? rim : white;
    paint(c - half_w - grow, c + gap - grow, c + half_w + grow, c + gap + len + grow, col);  // up
    paint(c - half_w - grow, c - gap - len - grow, c + half_w + grow, c - gap + grow, col);  // down
    paint(c + gap - grow, c - half_w - grow, c + gap + len + grow, c + half_w + grow, col);  // right
    paint(c - gap - len - grow, c - half_w - grow, c - gap + grow, c + half_w + grow, col);  // left
    paint(c - half_w - grow, c - half_w - grow, c + half_w + grow, c + half_w + grow, col);  // dot
  }
  return std::make_shared<engine::Texture>(std::move(img), "crosshair");
}

}  // namespace

const Art& Art::get() {
  // A local static is initialised once, on first use, even if several threads arrive together.
  static const Art art = [] {
    Art a;
    a.rounded = make_sprite(make_rounded_rect_texture(64, 16), "rounded");
    // A radius of 16 is half of 32, so the ends are fully round.
    a.pill = make_sprite(make_rounded_rect_texture(32, 16), "pill");
    a.disc = make_sprite(make_disc_texture(128), "disc");
    a.ring = make_sprite(make_disc_texture(128, engine::Color::white(), 14), "ring");
    a.cross = make_sprite(make_crosshair_texture(64), "crosshair");
    return a;
  }();
  return art;
}

engine::GameObject& node(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot) {
  engine::GameObject& o = w.create_object(name, &parent);
  o.add<RectTransform>().place(anchor, pos, size, pivot);
  return o;
}

Image& panel_image(engine::GameObject& o, const engine::SpritePtr& sprite, engine::Color c, float border) {
  auto& img = o.add<Image>();
  img.sprite = sprite;
  img.type = ImageType::Sliced;
  // The one border width is used for all four sides; sliced drawing keeps the corners unstretched
  // when the panel grows.
  img.border = engine::Vec4(border);
  img.color = c;
  return img;
}

Text& label(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
            engine::Vec2 pos, engine::Vec2 size, const std::string& content, int font_size, TextAnchor align,
            engine::Color c, bool bold) {
  engine::GameObject& o = node(w, name, parent, anchor, pos, size);
  auto& t = o.add<Text>();
  t.set_text(content);
  t.font_size = font_size;
  t.alignment = align;
  t.color = c;
  t.bold = bold;
  return t;
}

}  // namespace scenes::ui
