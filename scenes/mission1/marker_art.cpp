/*
 * Draws three white sprites in code, with no image files, in unit coordinates whose y grows
 * upward. Each draw function fills its own sketch and returns it as a named sprite. The first call
 * to get() runs all three, and later calls return the same set.
 */
#include "scenes/mission1/marker_art.h"

#include <cmath>
#include <vector>

#include "engine/math.h"
#include "scenes/mission1/hud_art.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::Vec2;

const Color kWhite = Color::white();

engine::SpritePtr draw_in_view() {
  Sketch s(64, 64);
  s.paint(s.polygon({{0.18f, 0.62f}, {0.82f, 0.62f}, {0.5f, 0.26f}}), kWhite);
  // Cuts a notch out of the solid triangle just painted, leaving a chevron, so it must follow that
  // paint.
  s.erase(s.polygon({{0.34f, 0.62f}, {0.66f, 0.62f}, {0.5f, 0.44f}}));
  s.paint(s.ring({0.5f, 0.84f}, 0.12f, 0.07f), kWhite);
  return s.sprite("nav_marker_in_view");
}

engine::SpritePtr draw_edge() {
  Sketch s(64, 64);
  s.paint(s.polygon({{0.5f, 0.94f}, {0.86f, 0.46f}, {0.62f, 0.46f}, {0.62f, 0.1f}, {0.38f, 0.1f}, {0.38f, 0.46f},
                     {0.14f, 0.46f}}),
          kWhite);
  return s.sprite("nav_marker_edge");
}

// A band of the ring from -35 to 35 degrees around straight up, fading toward its ends.
engine::SpritePtr draw_damage_arc() {
  constexpr int kSteps = 32;
  constexpr float kHalfSpan = 35.0f * 3.14159265f / 180.0f;
  Sketch s(256, 256);
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = -kHalfSpan + 2 * kHalfSpan * static_cast<float>(i) / kSteps;
    const float a1 = -kHalfSpan + 2 * kHalfSpan * static_cast<float>(i + 1) / kSteps;
    // Middle runs from near 0 at the ends to near 1 at the top, setting both thickness and
    // opacity. Step 0 spans -35 to -32.8 degrees, giving 0.03 and an alpha of 0.37; step 15 ends
    // at 0 degrees, giving 0.97 and 0.98.
    const float middle = 1.0f - std::abs((a0 + a1) * 0.5f) / kHalfSpan;
    const float outer = 0.49f, inner = 0.42f - 0.03f * middle;
    std::vector<Vec2> band = {
        {0.5f + outer * std::sin(a0), 0.5f + outer * std::cos(a0)}, {0.5f + outer * std::sin(a1), 0.5f + outer * std::cos(a1)},
        {0.5f + inner * std::sin(a1), 0.5f + inner * std::cos(a1)}, {0.5f + inner * std::sin(a0), 0.5f + inner * std::cos(a0)}};
    s.paint(s.polygon(std::move(band)), Color(1, 1, 1, 0.35f + 0.65f * middle));
  }
  return s.sprite("damage_arc");
}

}  // namespace

const MarkerArt& MarkerArt::get() {
  static const MarkerArt art{draw_in_view(), draw_edge(), draw_damage_arc()};
  return art;
}

}  // namespace scenes::mission1
