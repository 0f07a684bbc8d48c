/*
 * Draws the HUD's icons in code and hands them out as one shared set of sprites. A Sketch is a
 * small canvas on which shapes, given as signed distances with a bounding box, are painted or
 * erased in order, so later calls act on what earlier ones left. Coordinates are in units of the
 * image's height with y pointing up, which makes x run from 0 to the aspect ratio. Each draw
 * function passes its steps to baked_sketch, which runs them through the bake cache and wraps the
 * pixels in a texture. HudArt::get calls them all on first use and keeps the results.
 */
#include "scenes/mission1/hud_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/bake_cache.h"

namespace scenes::mission1 {

using engine::Color;
using engine::Vec2;

// Drawn once per build of the program and kept in the bake cache: drawing every icon costs
// a start-up tens of milliseconds, reading them back a fraction of one.
engine::SpritePtr baked_sketch(const char* name, int width, int height, const std::function<void(Sketch&)>& draw,
                               float pixels_per_unit) {
  // Everything is captured by value because the texture keeps this function and may call it long
  // after baked_sketch has returned. For the same reason a draw callback must not hold references
  // to its caller's locals.
  auto make = [name = std::string(name), width, height, draw] {
    // The drawing is identified by its name and a size such as "256x96", not by what the callback
    // paints, so two different drawings of one size need different names.
    return engine::BakeCache::instance().image(name, std::to_string(width) + "x" + std::to_string(height), [&] {
      Sketch s(width, height);
      draw(s);
      return s.image();
    });
  };
  auto texture = std::make_shared<engine::Texture>(make(), name);
  texture->set_pixel_source(make);  // the GPU keeps the pixels; ours are freed after upload
  auto s = engine::Sprite::whole(std::move(texture), name);
  s->pixels_per_unit = pixels_per_unit;
  return s;
}

namespace {

// Lays src over dst with colours that are not premultiplied by alpha. White at half cover on a
// clear pixel gives a = 0.5 and out = 0.5, and the mix divides by out, so the result is still pure
// white at alpha 0.5 and soft edges do not darken.
Color over(Color src, float cover, Color dst) {
  const float a = src.a * cover;
  const float out = a + dst.a * (1 - a);
  // Two fully transparent inputs would otherwise divide by zero in mix.
  if (out <= 0) return Color::clear();
  auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
}

// The five-pointed star, point up.
std::vector<Vec2> star_points(Vec2 centre, float outer, float inner) {
  std::vector<Vec2> p;
  // Ten corners 36 degrees apart, starting straight up at 90 degrees. Even ones lie on the outer
  // radius and odd ones on the inner, so the points and notches alternate.
  for (int i = 0; i < 10; ++i) {
    const float angle = engine::math::kPi * 0.5f + static_cast<float>(i) * engine::math::kPi / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    p.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
  }
  return p;
}

// The crosshair glyph: a ring, four ticks through it and a centre dot.
void target_glyph(Sketch& s, Vec2 c, float radius, Color color) {
  // The ticks reach 1.22 radii from the centre, so the glyph is larger than its radius: 0.38
  // around the middle extends to about 0.96, still inside the image. A radius above roughly 0.41
  // would be cut off at the borders.
  const float ring_w = radius * 0.22f, tick_w = radius * 0.17f;
  s.paint(s.ring(c, radius, radius - ring_w), color);
  s.paint(s.box({c.x - tick_w, c.y + radius * 0.45f}, {c.x + tick_w, c.y + radius * 1.22f}), color);
  s.paint(s.box({c.x - tick_w, c.y - radius * 1.22f}, {c.x + tick_w, c.y - radius * 0.45f}), color);
  s.paint(s.box({c.x + radius * 0.45f, c.y - tick_w}, {c.x + radius * 1.22f, c.y + tick_w}), color);
  s.paint(s.box({c.x - radius * 1.22f, c.y - tick_w}, {c.x - radius * 0.45f, c.y + tick_w}), color);
  s.paint(s.circle(c, radius * 0.18f), color);
}

engine::SpritePtr glyph(const char* name, const std::function<void(Sketch&)>& draw, int size = 96) {
  return baked_sketch(name, size, size, draw);
}

const Color kWhite = Color::white();

engine::SpritePtr draw_jet() {
  return glyph("hud_jet", [](Sketch& s) {
    s.paint(s.capsule({0.5f, 0.14f}, {0.5f, 0.8f}, 0.075f), kWhite);
    s.paint(s.polygon({{0.425f, 0.78f}, {0.575f, 0.78f}, {0.5f, 0.98f}}), kWhite);
    s.paint(s.polygon({{0.5f, 0.68f}, {0.95f, 0.36f}, {0.94f, 0.29f}, {0.5f, 0.38f}, {0.06f, 0.29f}, {0.05f, 0.36f}}),
            kWhite);
    s.paint(s.polygon({{0.5f, 0.26f}, {0.74f, 0.1f}, {0.72f, 0.04f}, {0.5f, 0.1f}, {0.28f, 0.04f}, {0.26f, 0.1f}}),
            kWhite);
    // A slot cut into the fuselage, which therefore has to be painted first.
    s.erase(s.capsule({0.5f, 0.66f}, {0.5f, 0.76f}, 0.028f));
  });
}

engine::SpritePtr draw_medic_cross() {
  return glyph("hud_medic", [](Sketch& s) {
    s.paint(s.rounded_box({0.35f, 0.1f}, {0.65f, 0.9f}, 0.07f), kWhite);
    s.paint(s.rounded_box({0.1f, 0.35f}, {0.9f, 0.65f}, 0.07f), kWhite);
  });
}

engine::SpritePtr draw_pause() {
  return glyph("hud_pause", [](Sketch& s) {
    s.paint(s.rounded_box({0.24f, 0.16f}, {0.42f, 0.84f}, 0.06f), kWhite);
    s.paint(s.rounded_box({0.58f, 0.16f}, {0.76f, 0.84f}, 0.06f), kWhite);
  });
}

engine::SpritePtr draw_coin() {
  return glyph("hud_coin", [](Sketch& s) {
    s.paint(s.circle({0.5f, 0.5f}, 0.47f), Color(0.84f, 0.54f, 0.08f, 1));
    s.paint(s.circle({0.5f, 0.5f}, 0.38f), Color(0.99f, 0.78f, 0.22f, 1));
    s.paint(s.polygon(star_points({0.5f, 0.49f}, 0.25f, 0.11f)), Color(1.0f, 0.93f, 0.62f, 1));
  });
}

engine::SpritePtr draw_skull() {
  return glyph("hud_skull", [](Sketch& s) {
    s.paint(s.circle({0.5f, 0.58f}, 0.36f), kWhite);
    s.paint(s.rounded_box({0.3f, 0.1f}, {0.7f, 0.4f}, 0.06f), kWhite);
    // The eyes, nose and gaps between the teeth are holes rather than dark paint, so whatever lies
    // behind the icon shows through them.
    s.erase(s.circle({0.355f, 0.54f}, 0.1f));
    s.erase(s.circle({0.645f, 0.54f}, 0.1f));
    s.erase(s.polygon({{0.5f, 0.42f}, {0.45f, 0.32f}, {0.55f, 0.32f}}));
    for (float x : {0.415f, 0.5f, 0.585f}) s.erase(s.box({x - 0.016f, 0.1f}, {x + 0.016f, 0.24f}));
  });
}

engine::SpritePtr draw_kills() {
  return glyph("hud_kills", [](Sketch& s) { target_glyph(s, {0.5f, 0.5f}, 0.38f, kWhite); });
}

engine::SpritePtr draw_star() {
  return glyph("hud_star", [](Sketch& s) { s.paint(s.polygon(star_points({0.5f, 0.47f}, 0.49f, 0.2f)), kWhite); });
}

engine::SpritePtr draw_heart() {
  return glyph("hud_heart", [](Sketch& s) {
    s.paint(s.circle({0.31f, 0.64f}, 0.22f), kWhite);
    s.paint(s.circle({0.69f, 0.64f}, 0.22f), kWhite);
    // The triangle's top edge at 0.58 runs below the circles' centres at 0.64, so the three shapes
    // overlap and merge into one outline without a seam.
    s.paint(s.polygon({{0.11f, 0.58f}, {0.89f, 0.58f}, {0.5f, 0.08f}}), kWhite);
  });
}

// A round standing upright: brass case, darker rim, copper tip.
engine::SpritePtr draw_round(bool spent) {
  return baked_sketch(spent ? "hud_casing" : "hud_round", 32, 96, [spent](Sketch& s) {
    // The image is 32 by 96, so x only runs to about 0.33. Horizontal positions are written as
    // fractions of that width, while heights stay fractions of 1.
    const float w = s.aspect(), mid = w * 0.5f;
    const Color brass(0.93f, 0.72f, 0.3f, 1), rim(0.7f, 0.5f, 0.18f, 1), copper(0.85f, 0.47f, 0.26f, 1);
    s.paint(s.box({w * 0.18f, 0.05f}, {w * 0.82f, 0.62f}), brass);
    s.paint(s.box({w * 0.12f, 0.02f}, {w * 0.88f, 0.09f}), rim);
    s.paint(s.box({w * 0.3f, 0.12f}, {w * 0.42f, 0.58f}), Color(1, 0.9f, 0.6f, 0.8f));
    // The tip's lower end reaches down to about 0.53 and overlaps the case, which ends at 0.62, so
    // no gap shows between them. A spent round is the same drawing without it.
    if (!spent) s.paint(s.capsule({mid, 0.64f}, {mid, 0.86f}, w * 0.32f), copper);
  });
}

engine::SpritePtr draw_auto(bool on) {
  return glyph(
      on ? "hud_auto_on" : "hud_auto_off",
      [on](Sketch& s) {
        if (on) {
          s.paint(s.circle({0.5f, 0.5f}, 0.48f), Color(0.96f, 0.58f, 0.13f, 1));
          target_glyph(s, {0.5f, 0.5f}, 0.27f, Color(0.09f, 0.07f, 0.05f, 1));
        } else {
          s.paint(s.circle({0.5f, 0.5f}, 0.48f), Color(0.16f, 0.18f, 0.22f, 0.92f));
          s.paint(s.ring({0.5f, 0.5f}, 0.48f, 0.44f), Color(1, 1, 1, 0.25f));
          target_glyph(s, {0.5f, 0.5f}, 0.27f, Color(0.6f, 0.64f, 0.7f, 1));
          // Painted last so that the stroke crosses both the disc and the crosshair.
          s.paint(s.capsule({0.24f, 0.24f}, {0.76f, 0.76f}, 0.045f), Color(0.93f, 0.32f, 0.22f, 1));
        }
      },
      128);
}

// A loadout card: a rounded panel with a rim, drawn at twice its native size.
engine::SpritePtr draw_card(bool selected) {
  const int w = static_cast<int>(kLoadoutCardSize.x * 2), h = static_cast<int>(kLoadoutCardSize.y * 2);
  // The 200 pixels per unit at the end make up for the doubled pixel size: a card 100 wide is
  // drawn 200 pixels wide and still measures one unit.
  return baked_sketch(selected ? "hud_loadout_selected" : "hud_loadout_deselected", w, h, [selected](Sketch& s) {
    const float a = s.aspect(), r = 0.12f, inset = 0.035f;
    s.paint(s.rounded_box({0, 0}, {a, 1}, r), selected ? Color(0.96f, 0.58f, 0.13f, 1) : Color(1, 1, 1, 0.18f));
    // The inside is cleared before it is filled because the fill is slightly transparent and the
    // rim's colour would show through it. Taking the inset off the radius, 0.12 - 0.035 = 0.085,
    // keeps the rim equally wide around the corners.
    s.erase(s.rounded_box({inset, inset}, {a - inset, 1 - inset}, r - inset));
    s.paint(s.rounded_box({inset, inset}, {a - inset, 1 - inset}, r - inset),
            selected ? Color(0.27f, 0.18f, 0.08f, 0.95f) : Color(0.09f, 0.11f, 0.14f, 0.9f));
  }, 200.0f);
}

engine::SpritePtr draw_radar_sweep() {
  return glyph(
      "hud_radar_sweep",
      [](Sketch& s) {
        // Eight thin wedges whose opacity falls off behind the leading edge (pointing up) of
        // a clockwise sweep.
        for (int i = 0; i < 8; ++i) {
          // Angles grow counter-clockwise, so each further wedge trails a clockwise sweep. Eight
          // wedges of 11.25 degrees fill a quarter turn, with opacity falling from 0.55 for the
          // first to about 0.07 for the last.
          const float a0 = engine::math::kPi * 0.5f + static_cast<float>(i) * engine::math::kPi / 16.0f;
          const float a1 = a0 + engine::math::kPi / 16.0f;
          const Vec2 c{0.5f, 0.5f};
          s.paint(s.polygon({c,
                             {c.x + 0.6f * std::cos(a0), c.y + 0.6f * std::sin(a0)},
                             {c.x + 0.6f * std::cos(a1), c.y + 0.6f * std::sin(a1)}}),
                  Color(1, 1, 1, 0.55f * (1.0f - static_cast<float>(i) / 8.0f)));
        }
        // This shape is the outside of a circle: its distance turns negative beyond 0.48. Erasing
        // it trims the wedges, which reach out to 0.6, to one round edge.
        s.erase({[](Vec2 p) { return 0.48f - glm::length(p - Vec2(0.5f)); }});
      },
      128);
}

// Side views of the five loadout weapons, muzzle to the right, in white.
engine::SpritePtr draw_weapon(int index) {
  static const char* const names[] = {"hud_weapon_pistol", "hud_weapon_rifle", "hud_weapon_shotgun",
                                      "hud_weapon_sniper", "hud_weapon_mg"};
  // At 256 by 96 the x axis runs to about 2.67. Neighbouring parts overlap a little, as the
  // rifle's stock ending at 0.58 and its body starting at 0.56 do, because edges that merely
  // touched could leave a faint seam.
  return baked_sketch(names[std::clamp(index, 0, 4)], 256, 96, [index](Sketch& s) {
    auto fill = [&](const Sketch::Shape& shape) { s.paint(shape, kWhite); };
    switch (index) {
      case 0:  // pistol
        fill(s.rounded_box({0.7f, 0.52f}, {1.95f, 0.82f}, 0.04f));
        fill(s.polygon({{0.74f, 0.54f}, {1.12f, 0.54f}, {0.98f, 0.08f}, {0.64f, 0.1f}}));
        fill(s.ring({1.2f, 0.46f}, 0.12f, 0.07f));
        // Opens a thin gap between the ring and the slide above it, so it has to follow both.
        s.erase(s.box({1.08f, 0.5f}, {1.32f, 0.54f}));
        fill(s.box({1.82f, 0.82f}, {1.88f, 0.88f}));
        break;
      case 1:  // assault rifle
        fill(s.polygon({{0.08f, 0.42f}, {0.58f, 0.56f}, {0.58f, 0.76f}, {0.08f, 0.72f}}));
        fill(s.box({0.56f, 0.5f}, {1.62f, 0.78f}));
        fill(s.rounded_box({1.6f, 0.54f}, {2.12f, 0.76f}, 0.04f));
        fill(s.box({2.1f, 0.62f}, {2.56f, 0.69f}));
        fill(s.box({2.36f, 0.69f}, {2.4f, 0.8f}));
        fill(s.box({0.9f, 0.78f}, {1.3f, 0.86f}));
        fill(s.polygon({{1.06f, 0.52f}, {1.32f, 0.52f}, {1.42f, 0.12f}, {1.18f, 0.08f}}));
        fill(s.polygon({{0.72f, 0.52f}, {0.92f, 0.52f}, {0.84f, 0.2f}, {0.66f, 0.22f}}));
        break;
      case 2:  // shotgun
        fill(s.polygon({{0.05f, 0.4f}, {0.62f, 0.56f}, {0.62f, 0.74f}, {0.05f, 0.68f}}));
        fill(s.box({0.6f, 0.52f}, {1.22f, 0.76f}));
        fill(s.box({1.2f, 0.65f}, {2.58f, 0.74f}));
        fill(s.box({1.2f, 0.56f}, {2.42f, 0.63f}));
        fill(s.rounded_box({1.42f, 0.5f}, {1.94f, 0.66f}, 0.05f));
        fill(s.polygon({{0.72f, 0.54f}, {0.9f, 0.54f}, {0.82f, 0.24f}, {0.66f, 0.26f}}));
        break;
      case 3:  // sniper rifle
        fill(s.polygon({{0.05f, 0.36f}, {0.58f, 0.52f}, {0.58f, 0.7f}, {0.05f, 0.62f}}));
        s.erase(s.circle({0.33f, 0.55f}, 0.055f));
        fill(s.box({0.56f, 0.5f}, {1.34f, 0.7f}));
        fill(s.box({1.32f, 0.6f}, {2.62f, 0.66f}));
        fill(s.capsule({0.78f, 0.84f}, {1.4f, 0.84f}, 0.075f));
        fill(s.box({0.88f, 0.7f}, {0.96f, 0.78f}));
        fill(s.box({1.22f, 0.7f}, {1.3f, 0.78f}));
        fill(s.box({1.0f, 0.34f}, {1.16f, 0.5f}));
        fill(s.polygon({{0.66f, 0.52f}, {0.84f, 0.52f}, {0.76f, 0.24f}, {0.6f, 0.26f}}));
        fill(s.capsule({2.2f, 0.6f}, {2.34f, 0.2f}, 0.022f));
        fill(s.capsule({2.2f, 0.6f}, {2.06f, 0.2f}, 0.022f));
        break;
      default:  // machine gun
        fill(s.polygon({{0.05f, 0.44f}, {0.52f, 0.5f}, {0.52f, 0.76f}, {0.05f, 0.72f}}));
        fill(s.box({0.5f, 0.46f}, {1.52f, 0.8f}));
        fill(s.box({1.5f, 0.54f}, {2.12f, 0.76f}));
        for (float x : {1.62f, 1.78f, 1.94f}) s.erase(s.circle({x, 0.65f}, 0.035f));
        fill(s.box({2.1f, 0.61f}, {2.6f, 0.69f}));
        fill(s.box({0.96f, 0.14f}, {1.36f, 0.46f}));
        fill(s.box({1.16f, 0.8f}, {1.46f, 0.88f}));
        fill(s.polygon({{0.62f, 0.48f}, {0.8f, 0.48f}, {0.72f, 0.2f}, {0.56f, 0.22f}}));
        fill(s.capsule({2.3f, 0.6f}, {2.44f, 0.18f}, 0.022f));
        fill(s.capsule({2.3f, 0.6f}, {2.16f, 0.18f}, 0.022f));
        break;
    }
  });
}

}  // namespace

// Sizes below one are raised to one, which avoids a division by zero in the aspect. The canvas
// starts fully transparent.
Sketch::Sketch(int width, int height)
    : aspect_(static_cast<float>(width) / static_cast<float>(std::max(height, 1))),
      image_(std::max(width, 1), std::max(height, 1), Color::clear()) {}

// Calls apply for each pixel the shape touches, with the share of it that is covered. Both paint
// and erase go through here, so their edges match exactly.
template <class Apply>
void Sketch::cover_each(const Shape& shape, Apply&& apply) const {
  const float unit = static_cast<float>(image_.height);
  // The shape's box in pixels (rows from the top), a pixel of slack for the soft edge.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::max(shape.lo.x * unit, -1.0f))) - 1);
  // Limits are clamped while still floats, because converting a float beyond the range of int is
  // undefined and a shape may have a huge box. A shape wholly off the canvas ends up with an empty
  // range.
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(std::min(shape.hi.x * unit, 1e6f))) + 1);
  // Rows count downwards while y points up, so the first row comes from hi.y and the last from
  // lo.y. In a 96-pixel image, a shape from 0.1 to 0.9 scans rows 8 to 88.
  const int y0 = std::max(0, static_cast<int>(std::floor(std::max((1.0f - shape.hi.y) * unit, -1.0f))) - 1);
  const int y1 =
      std::min(image_.height - 1, static_cast<int>(std::ceil(std::min((1.0f - shape.lo.y) * unit, 1e6f))) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p((static_cast<float>(x) + 0.5f) / unit, 1.0f - (static_cast<float>(y) + 0.5f) / unit);
      // A pixel straddling the edge is covered by the part of it on the inside.
      const float cover = std::clamp(0.5f - shape.distance(p) * unit, 0.0f, 1.0f);
      // Cover is 0.5 where the edge passes through the pixel's centre, 1 from half a pixel inside
      // and 0 from half a pixel outside.
      if (cover > 0) apply(x, y, cover);
    }
}

void Sketch::paint(const Shape& shape, Color color) {
  cover_each(shape, [&](int x, int y, float cover) { image_.set_pixel(x, y, over(color, cover, image_.pixel(x, y))); });
}

void Sketch::erase(const Shape& shape) {
  cover_each(shape, [&](int x, int y, float cover) {
    Color c = image_.pixel(x, y);
    // Only alpha is reduced; the colour stays, so a half-erased edge pixel keeps its hue.
    c.a *= 1.0f - cover;
    image_.set_pixel(x, y, c);
  });
}

// Turns the current pixels into a sprite directly, without the bake cache or a pixel source.
engine::SpritePtr Sketch::sprite(const char* name, float pixels_per_unit) const {
  auto texture = std::make_shared<engine::Texture>(image_, name);
  auto s = engine::Sprite::whole(std::move(texture), name);
  s->pixels_per_unit = pixels_per_unit;
  return s;
}

// Like all the shapes here, negative inside, zero on the edge and positive outside. The box must
// enclose the whole shape, since pixels beyond it are not visited.
Sketch::Shape Sketch::circle(Vec2 c, float r) const {
  return {[c, r](Vec2 p) { return glm::length(p - c) - r; }, c - Vec2(r), c + Vec2(r)};
}

Sketch::Shape Sketch::ring(Vec2 c, float outer, float inner) const {
  return {[c, outer, inner](Vec2 p) {
            const float d = glm::length(p - c);
            // The larger value wins, so a point must be within outer and beyond inner. For 0.48
            // and 0.44, a point at 0.46 gives -0.02, while the centre gives 0.44 and stays empty.
            return std::max(d - outer, inner - d);
          },
          c - Vec2(outer), c + Vec2(outer)};
}

Sketch::Shape Sketch::box(Vec2 lo, Vec2 hi) const { return rounded_box(lo, hi, 0); }

Sketch::Shape Sketch::rounded_box(Vec2 lo, Vec2 hi, float r) const {
  const Vec2 centre = (lo + hi) * 0.5f;
  // The box is shrunk by r and the distance to that core is reduced by r again, which rounds the
  // corners without moving the sides. From x 0.35 to 0.65 with r 0.07 the core's half width is
  // 0.08, and a point at x 0.65 level with the centre gives 0.07 - 0.07 = 0.
  const Vec2 inner = glm::max((hi - lo) * 0.5f - Vec2(r), Vec2(0.0f));
  return {[centre, inner, r](Vec2 p) {
            const Vec2 q = glm::abs(p - centre) - inner;
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
          },
          lo, hi};
}

namespace {
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping t holds the nearest point between the ends, which gives capsules their round caps. A
  // segment of zero length is treated as a point instead of dividing by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}
}  // namespace

Sketch::Shape Sketch::capsule(Vec2 a, Vec2 b, float r) const {
  return {[a, b, r](Vec2 p) { return segment_distance(p, a, b) - r; }, glm::min(a, b) - Vec2(r),
          glm::max(a, b) + Vec2(r)};
}

Sketch::Shape Sketch::polygon(std::vector<Vec2> points) const {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Vec2& q : points) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  Shape shape;
  shape.lo = lo;
  shape.hi = hi;
  shape.distance = [pts = std::move(points)](Vec2 p) {
    // Fewer than three points enclose no area. Returning early also keeps size() - 1 from wrapping
    // on an empty list.
    if (pts.size() < 3) return 1e9f;
    bool in = false;
    float nearest = 1e9f;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[i], b = pts[j];
      nearest = std::min(nearest, segment_distance(p, a, b));
      // Counts the edges crossed by a ray towards +x; an odd count means inside, whichever way
      // round the points are listed. The first test lets through only edges that straddle p.y, so
      // b.y - a.y is not zero in the division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in ? -nearest : nearest;
  };
  return shape;
}

const HudArt& HudArt::get() {
  // Built once, on the first call, which does all the drawing or cache reading; later calls return
  // the same set.
  static const HudArt art = [] {
    HudArt a;
    a.jet = draw_jet();
    a.medic_cross = draw_medic_cross();
    a.pause = draw_pause();
    a.coin = draw_coin();
    a.skull = draw_skull();
    a.kills = draw_kills();
    a.star = draw_star();
    a.heart = draw_heart();
    a.round = draw_round(false);
    a.casing = draw_round(true);
    a.auto_on = draw_auto(true);
    a.auto_off = draw_auto(false);
    a.loadout_selected = draw_card(true);
    a.loadout_deselected = draw_card(false);
    a.radar_sweep = draw_radar_sweep();
    // A weapon's place in the array is the index that draw_weapon switches on.
    for (int i = 0; i < kLoadoutCount; ++i) a.weapons[static_cast<size_t>(i)] = draw_weapon(i);
    return a;
  }();
  return art;
}

}  // namespace scenes::mission1
