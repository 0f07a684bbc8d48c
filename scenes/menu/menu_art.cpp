/*
 * Draws the menu's icons from simple shapes and keeps them in one shared struct, filled on first
 * use. Coordinates are fractions of the picture's height with y pointing up, so (0.5, 0.5) is the
 * middle of a square glyph. Within a drawing the order counts: an erase cuts only what is already
 * painted, and a later paint can cover the hole again. The bar and the vignette are made apart
 * from the glyphs, because they aren't square and the vignette needs an alpha gradient.
 */
#include "scenes/menu/menu_art.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/ui/ui_textures.h"
#include "scenes/mission1/hud_art.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Vec2;
using mission1::Sketch;

const Color kWhite = Color::white();

// Since shapes are given in fractions, the same drawing works at another size. Each glyph here
// passes a name of its own.
engine::SpritePtr glyph(const char* name, const std::function<void(Sketch&)>& draw, int size = 96) {
  return mission1::baked_sketch(name, size, size, draw);
}

// The box and the cone overlap between x 0.26 and 0.3, so no seam shows where they meet.
void speaker(Sketch& s) {
  s.paint(s.box({0.12f, 0.36f}, {0.3f, 0.64f}), kWhite);
  s.paint(s.polygon({{0.26f, 0.36f}, {0.5f, 0.16f}, {0.5f, 0.84f}, {0.26f, 0.64f}}), kWhite);
}

// Two heads with a stem at the right of each, joined by a slanted beam. The beam's top rises from
// 0.86 to 0.96 so that it covers the stem tops at 0.84 and 0.92.
void note(Sketch& s) {
  s.paint(s.circle({0.3f, 0.24f}, 0.12f), kWhite);
  s.paint(s.circle({0.72f, 0.32f}, 0.12f), kWhite);
  s.paint(s.box({0.37f, 0.24f}, {0.43f, 0.84f}), kWhite);
  s.paint(s.box({0.79f, 0.32f}, {0.85f, 0.92f}), kWhite);
  s.paint(s.polygon({{0.37f, 0.76f}, {0.85f, 0.86f}, {0.85f, 0.96f}, {0.37f, 0.86f}}), kWhite);
}

// Call it after the glyph is painted. The erase is twice as wide as the line, which leaves a clear
// gap on both sides; without it a white line would vanish into the white glyph.
void strike_through(Sketch& s) {
  s.erase(s.capsule({0.12f, 0.12f}, {0.88f, 0.88f}, 0.09f));
  s.paint(s.capsule({0.12f, 0.12f}, {0.88f, 0.88f}, 0.045f), kWhite);
}

}  // namespace

// The static is initialised on the first call, which C++ makes safe across threads, and the
// reference stays valid for the rest of the run. The HUD's art is fetched inside, so it is ready
// before its sprites are shared.
const MenuArt& MenuArt::get() {
  static const MenuArt art = [] {
    MenuArt a;
    const auto& hud = mission1::HudArt::get();
    a.coin = hud.coin;
    a.star = hud.star;
    a.medic = hud.medic_cross;
    a.jet = hud.jet;
    a.play = glyph("menu_play", [](Sketch& s) { s.paint(s.polygon({{0.28f, 0.12f}, {0.88f, 0.5f}, {0.28f, 0.88f}}), kWhite); });
    a.gear = glyph("menu_gear", [](Sketch& s) {
      // Eight teeth, 45 degrees apart. For i = 2 the direction is (0, 1), so the tooth runs from
      // (0.5, 0.76) to (0.5, 0.88). Its inner end lies under the hub of radius 0.3, and the hole
      // is cut last.
      for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i) * engine::math::kPi / 4.0f;
        const Vec2 d{std::cos(t), std::sin(t)};
        s.paint(s.capsule({0.5f + d.x * 0.26f, 0.5f + d.y * 0.26f}, {0.5f + d.x * 0.38f, 0.5f + d.y * 0.38f}, 0.07f),
                kWhite);
      }
      s.paint(s.circle({0.5f, 0.5f}, 0.3f), kWhite);
      s.erase(s.circle({0.5f, 0.5f}, 0.13f));
    });
    a.globe = glyph("menu_globe", [](Sketch& s) {
      s.paint(s.ring({0.5f, 0.5f}, 0.42f, 0.35f), kWhite);
      // Negative inside, zero on the edge: the centre gives -0.2 and (0.7, 0.5) gives 0.
      // Multiplying by the smaller radius turns the ratio into a rough distance. The two corners
      // after it enclose the ellipse with a small margin.
      Sketch::Shape ellipse{[](Vec2 p) {
                              const float dx = (p.x - 0.5f) / 0.2f, dy = (p.y - 0.5f) / 0.42f;
                              return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 0.2f;
                            },
                            {0.25f, 0.05f},
                            {0.75f, 0.95f}};
      Sketch::Shape inner{[](Vec2 p) {
                            const float dx = (p.x - 0.5f) / 0.14f, dy = (p.y - 0.5f) / 0.36f;
                            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * 0.14f;
                          },
                          {0.3f, 0.1f},
                          {0.7f, 0.9f}};
      s.paint(ellipse, kWhite);
      // Leaves a meridian 0.06 wide at the equator. The straight lines must be painted after this
      // cut, or their middle parts would be erased.
      s.erase(inner);
      s.paint(s.box({0.47f, 0.1f}, {0.53f, 0.9f}), kWhite);
      s.paint(s.box({0.1f, 0.47f}, {0.9f, 0.53f}), kWhite);
    });
    a.back = glyph("menu_back", [](Sketch& s) {
      s.paint(s.capsule({0.22f, 0.5f}, {0.82f, 0.5f}, 0.07f), kWhite);
      s.paint(s.capsule({0.22f, 0.5f}, {0.48f, 0.78f}, 0.07f), kWhite);
      s.paint(s.capsule({0.22f, 0.5f}, {0.48f, 0.22f}, 0.07f), kWhite);
    });
    a.power = glyph("menu_power", [](Sketch& s) {
      s.paint(s.ring({0.5f, 0.46f}, 0.36f, 0.27f), kWhite);
      // Opens the top of the ring. The stem passes through this box, so it is painted afterwards.
      s.erase(s.box({0.36f, 0.6f}, {0.64f, 1.0f}));
      s.paint(s.capsule({0.5f, 0.5f}, {0.5f, 0.9f}, 0.055f), kWhite);
    });
    a.music_on = glyph("menu_music_on", note);
    a.music_off = glyph("menu_music_off", [](Sketch& s) {
      note(s);
      strike_through(s);
    });
    a.sound_on = glyph("menu_sound_on", [](Sketch& s) {
      speaker(s);
      s.paint(s.ring({0.5f, 0.5f}, 0.22f, 0.15f), kWhite);
      s.paint(s.ring({0.5f, 0.5f}, 0.38f, 0.31f), kWhite);
      // Keeps only the right-hand arcs of the rings. The cut also wipes out the speaker, which
      // ends at x 0.5, so it is drawn a second time.
      s.erase(s.box({0.0f, 0.0f}, {0.56f, 1.0f}));
      speaker(s);
    });
    a.sound_off = glyph("menu_sound_off", [](Sketch& s) {
      speaker(s);
      s.paint(s.capsule({0.62f, 0.36f}, {0.86f, 0.64f}, 0.05f), kWhite);
      s.paint(s.capsule({0.62f, 0.64f}, {0.86f, 0.36f}, 0.05f), kWhite);
    });
    a.lock = glyph("menu_lock", [](Sketch& s) {
      s.paint(s.ring({0.5f, 0.62f}, 0.22f, 0.14f), kWhite);
      // Leaves the upper arch of the ring as the shackle. Two straight legs then carry it down
      // into the body, which covers their lower ends.
      s.erase(s.box({0.2f, 0.3f}, {0.8f, 0.6f}));
      s.paint(s.box({0.28f, 0.5f}, {0.36f, 0.62f}), kWhite);
      s.paint(s.box({0.64f, 0.5f}, {0.72f, 0.62f}), kWhite);
      s.paint(s.rounded_box({0.2f, 0.1f}, {0.8f, 0.54f}, 0.06f), kWhite);
      s.erase(s.circle({0.5f, 0.34f}, 0.06f));
    });
    a.badge = glyph("menu_badge", [](Sketch& s) {
      s.paint(s.polygon({{0.5f, 0.95f}, {0.9f, 0.78f}, {0.84f, 0.3f}, {0.5f, 0.05f}, {0.16f, 0.3f}, {0.1f, 0.78f}}),
              kWhite);
      // Two equal chevrons, the second 0.24 lower.
      s.erase(s.polygon({{0.5f, 0.7f}, {0.64f, 0.44f}, {0.5f, 0.52f}, {0.36f, 0.44f}}));
      s.erase(s.polygon({{0.5f, 0.46f}, {0.64f, 0.2f}, {0.5f, 0.28f}, {0.36f, 0.2f}}));
    });
    a.cart = glyph("menu_cart", [](Sketch& s) {
      s.paint(s.polygon({{0.2f, 0.72f}, {0.9f, 0.72f}, {0.8f, 0.36f}, {0.3f, 0.36f}}), kWhite);
      s.paint(s.capsule({0.06f, 0.84f}, {0.2f, 0.84f}, 0.045f), kWhite);
      s.paint(s.capsule({0.2f, 0.84f}, {0.32f, 0.3f}, 0.045f), kWhite);
      s.paint(s.capsule({0.32f, 0.3f}, {0.82f, 0.3f}, 0.045f), kWhite);
      s.paint(s.circle({0.36f, 0.14f}, 0.08f), kWhite);
      s.paint(s.circle({0.76f, 0.14f}, 0.08f), kWhite);
    });
    a.wrench = glyph("menu_wrench", [](Sketch& s) {
      s.paint(s.capsule({0.22f, 0.22f}, {0.64f, 0.64f}, 0.08f), kWhite);
      s.paint(s.circle({0.7f, 0.7f}, 0.2f), kWhite);
      // Cuts the jaw out of the head's upper right; the handle comes from the lower left and isn't
      // touched.
      s.erase(s.box({0.68f, 0.68f}, {0.98f, 0.98f}));
      s.erase(s.circle({0.7f, 0.7f}, 0.07f));
    });
    a.shield = glyph("menu_shield", [](Sketch& s) {
      s.paint(s.polygon({{0.5f, 0.94f}, {0.86f, 0.8f}, {0.8f, 0.36f}, {0.5f, 0.06f}, {0.2f, 0.36f}, {0.14f, 0.8f}}),
              kWhite);
    });
    a.tick = glyph("menu_tick", [](Sketch& s) {
      s.paint(s.capsule({0.18f, 0.52f}, {0.42f, 0.28f}, 0.08f), kWhite);
      s.paint(s.capsule({0.42f, 0.28f}, {0.84f, 0.74f}, 0.08f), kWhite);
    });
    a.person = glyph("menu_person", [](Sketch& s) {
      s.paint(s.circle({0.5f, 0.7f}, 0.19f), kWhite);
      s.paint(s.polygon({{0.1f, 0.04f}, {0.16f, 0.3f}, {0.32f, 0.44f}, {0.68f, 0.44f}, {0.84f, 0.3f}, {0.9f, 0.04f}}),
              kWhite);
    });
    {
      // At 32 by 8 pixels the aspect is 4, so x runs from 0 to 4 while y runs from 0 to 1. A
      // radius of 0.5 is half the height and makes both ends fully round.
      Sketch s(32, 8);
      s.paint(s.rounded_box({0, 0}, {s.aspect(), 1}, 0.5f), kWhite);
      a.bar = s.sprite("menu_bar");
    }
    {
      engine::Image img(256, 4, Color::clear());
      for (int x = 0; x < 256; ++x) {
        // A smoothstep fade: alpha is 0.86 at the left edge, 0.43 halfway and 0 at the right. Its
        // slope is zero at both ends, so no edge shows where the shade stops. The four rows are
        // identical, as the picture varies only across.
        const float t = static_cast<float>(x) / 255.0f;
        const float alpha = 0.86f * (1.0f - t * t * (3 - 2 * t));
        for (int y = 0; y < 4; ++y) img.set_pixel(x, y, Color(0.02f, 0.03f, 0.05f, alpha));
      }
      a.vignette = engine::ui::make_sprite(std::make_shared<engine::Texture>(std::move(img), "menu_vignette"), "vignette");
    }
    return a;
  }();
  return art;
}

}  // namespace scenes::menu
