// Where the navigation markers go: over an enemy in view, at the screen's edge toward one
// out of view (behind included), and which soldiers get one.
#include <gtest/gtest.h>

#include <cmath>

#include "hud/navigation_markers.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using P = NavigationMarkers;

TEST(NavigationMarkers, InViewOverTheSoldierElseAtTheEdgePointingToHim) {
  const Vec2 size(1280, 800);
  const float m = 50;
  // Viewport coordinates run from 0 to 1 with the origin at the lower left, so (0.95, 0.1) on 1280
  // x 800 is (1216, 80). A margin of 50 leaves 50 to 1230 across and 50 to 750 up. The point at
  // 0.02 is 25.6 across, so it gets an arrow although it is still on the screen.
  const struct {
    const char* what;
    Vec3 viewport, local;
    bool on_screen;
    Vec2 position;
    float angle;  // edge arrows only: 0 up, 90 left, -90 right, 180 down
  } cases[] = {
      {"in the middle", {0.5f, 0.5f, 20}, {0, 0, 20}, true, {640, 400}, 0},
      {"near a corner, inside the margin", {0.95f, 0.1f, 20}, {9, -6, 20}, true, {1216, 80}, 0},
      {"past the right edge", {1.4f, 0.5f, 20}, {30, 0, 20}, false, {1230, 400}, -90},
      {"above the view", {0.5f, 1.8f, 20}, {0, 40, 20}, false, {640, 750}, 0},
      {"inside the margin at the left", {0.02f, 0.5f, 20}, {-19, 0, 20}, false, {50, 400}, 90},
      {"behind and to the left", {0.9f, 0.5f, -10}, {-8, 0, -10}, false, {50, 400}, 90},
      {"straight behind", {0.5f, 0.5f, -10}, {0, 0, -10}, false, {640, 50}, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Behind the camera the third component is negative and the side comes from the local
    // position: viewport 0.9 lies to the right, but local -8 sends the arrow left. Straight behind
    // has no side at all and gives the bottom edge.
    const P::Placement p = P::place(c.viewport, c.local, size, m);
    EXPECT_EQ(p.on_screen, c.on_screen);
    EXPECT_NEAR(p.position.x, c.position.x, 0.5f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.5f);
    if (!c.on_screen) {
      // Both angles are brought into one turn first, so that -90 and 270 count as the same
      // direction.
      EXPECT_NEAR(std::fmod(p.angle + 360.0f, 360.0f), std::fmod(c.angle + 360.0f, 360.0f), 0.5f);
    }
  }
}

TEST(NavigationMarkers, AnEdgeArrowStaysInsideTheFrameWhateverTheDirection) {
  const Vec2 size(1280, 800);
  for (int deg = 0; deg < 360; deg += 15) {
    const float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
    // The viewport point stays in the middle for all 24 directions, so only the local position can
    // steer the arrow.
    const P::Placement p = P::place({0.5f, 0.5f, -5}, {std::cos(a) * 10, std::sin(a) * 10, -5}, size, 40);
    EXPECT_FALSE(p.on_screen);
    EXPECT_GE(p.position.x, 40 - 0.01f);
    EXPECT_LE(p.position.x, 1240 + 0.01f);
    EXPECT_GE(p.position.y, 40 - 0.01f);
    EXPECT_LE(p.position.y, 760 + 0.01f);
    // On the frame, not inside it.
    const bool on_frame = std::abs(p.position.x - 40) < 0.01f || std::abs(p.position.x - 1240) < 0.01f ||
                          std::abs(p.position.y - 40) < 0.01f || std::abs(p.position.y - 760) < 0.01f;
    EXPECT_TRUE(on_frame) << deg;
  }
}

}  // namespace
