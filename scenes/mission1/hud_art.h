#pragma once
// The mission HUD's icons, drawn in code once per program: glyphs that read faster than
// words on a phone (a jet for the air strike, a red cross for the medic kit, a pause
// glyph, a coin, a skull, a crosshair, a star), the bullet row's rounds, the auto-shoot
// switch's two faces, the loadout cards and the weapons' silhouettes.
//
// Single-colour glyphs are white so an Image's colour tints them; the coin, the rounds and
// the switch faces carry their own colours and are shown untinted.
#include <array>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace scenes::mission1 {

// The loadouts of team deathmatch, in loadout order (loadout k equips weapon number k + 1).
inline constexpr int kLoadoutCount = 5;

struct HudArt {
  engine::SpritePtr jet, medic_cross, pause, coin, skull, kills, star, heart;
  engine::SpritePtr round, casing;                         // a live round and a spent case (own colours)
  engine::SpritePtr auto_on, auto_off;                     // the auto-shoot switch's faces (own colours)
  engine::SpritePtr loadout_selected, loadout_deselected;  // the loadout cards, at native size
  engine::SpritePtr radar_sweep;                           // a quarter wedge fading toward its trailing edge
  std::array<engine::SpritePtr, kLoadoutCount> weapons;    // side views, muzzle to the right

  static const HudArt& get();
};

// The loadout cards' native size in canvas units (their sprites are drawn at twice that).
inline constexpr engine::Vec2 kLoadoutCardSize{176.0f, 128.0f};

// A small antialiased rasteriser for the icons: each shape is a signed distance (negative
// inside), and a pixel is covered by the share of it on the inside of the edge, so one
// evaluation per pixel gives smooth edges. Shapes are painted over what is there or erased
// from it. Coordinates are in units of the sketch's height, y up: (0, 0) bottom-left,
// (width / height, 1) top-right, so a circle stays round on any sketch.
class Sketch {
 public:
  // The distance from a point to the shape's edge and the box it can be inside of (the
  // rest is never evaluated).
  struct Shape {
    std::function<float(engine::Vec2)> distance;
    engine::Vec2 lo{-1e9f}, hi{1e9f};
  };

  Sketch(int width, int height);
  void paint(const Shape& shape, engine::Color color);
  void erase(const Shape& shape);
  const engine::Image& image() const { return image_; }
  engine::SpritePtr sprite(const char* name, float pixels_per_unit = 100.0f) const;

  float aspect() const { return aspect_; }
  Shape circle(engine::Vec2 centre, float radius) const;
  Shape ring(engine::Vec2 centre, float outer, float inner) const;
  Shape box(engine::Vec2 min, engine::Vec2 max) const;
  Shape rounded_box(engine::Vec2 min, engine::Vec2 max, float radius) const;
  Shape capsule(engine::Vec2 a, engine::Vec2 b, float radius) const;
  // Any simple polygon, by the even-odd rule.
  Shape polygon(std::vector<engine::Vec2> points) const;

 private:
  // Calls apply(x, y, cover) for every pixel the shape covers (defined where it is used).
  template <class Apply>
  void cover_each(const Shape& shape, Apply&& apply) const;

  float aspect_ = 1;
  engine::Image image_;
};

// A picture drawn by `draw` on a sketch of that size, once per build of the program: it is
// kept in the bake cache under `name` (unique to the picture) and read back on later runs,
// and its CPU copy is freed once the GPU holds it.
engine::SpritePtr baked_sketch(const char* name, int width, int height, const std::function<void(Sketch&)>& draw,
                               float pixels_per_unit = 100.0f);

}  // namespace scenes::mission1
