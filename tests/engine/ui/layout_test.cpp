/*
 * Checks how rect transforms turn anchors, offsets, pivots, scale and rotation into canvas and
 * screen rectangles. Tests set the window size or the transforms and read the rectangles back at
 * once, without stepping the world, so a result has to follow the current values. Screen
 * coordinates start at the lower-left corner.
 */
#include <cmath>

#include "engine/math.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::RectTransform;

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeight) {
  struct Case {
    int w, h;
    float match, scale;
  };
  // The scales are relative to 1280 x 800: 1920 / 1280 = 1.5 by width and 1080 / 800 = 1.35 by
  // height. A match of 0.5 takes their geometric mean, about 1.4230; the plain average 1.425 would
  // fail the 1e-4 tolerance.
  const Case cases[] = {
      {1280, 800, 0.5f, 1.0f},
      {2560, 1600, 0.5f, 2.0f},
      {1920, 1080, 0.0f, 1.5f},
      {1920, 1080, 1.0f, 1.35f},
      {1920, 1080, 0.5f, std::sqrt(1.5f * 1.35f)},
  };
  for (const Case& c : cases) {
    set_screen(c.w, c.h);
    canvas.match_width_or_height = c.match;
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-4f);
    // Canvas size is in unscaled units, for example 1920 / 1.5 = 1280, so multiplying by the scale
    // gives the window width back.
    EXPECT_NEAR(canvas.size().x * c.scale, static_cast<float>(c.w), 1e-2f);
  }
}

TEST_F(LayoutTest, AnchorsHoldUnderDifferentWindowSizes) {
  // A top-right button 20 units from both edges and a bottom bar stretched with margins.
  auto& corner = element("Corner", canvas_object, {1, 1}, {-20, -20}, {100, 50});
  // The pivot is the point that the offset places; at the upper-right corner the -20 becomes the
  // gap between the edges.
  corner.get<RectTransform>()->pivot = Vec2(1, 1);
  auto& bar = world.create_object("Bar", &canvas_object);
  // Lowering the upper anchor to the bottom edge ends the vertical stretch, so size_delta.y below
  // is the bar's height itself, while the width still follows the parent less 10 on each side.
  bar.add<RectTransform>().stretch(10, 0, 10, 0).anchor_max = Vec2(1, 0);
  bar.get<RectTransform>()->size_delta.y = 60;
  bar.get<RectTransform>()->pivot = Vec2(0.5f, 0);
  for (Vec2 screen : {Vec2(1280, 800), Vec2(1920, 1080), Vec2(1024, 768), Vec2(800, 1280)}) {
    set_screen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    float s = canvas.scale_factor();
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    Rect c = corner.get<RectTransform>()->screen_rect();
    EXPECT_NEAR(screen.x - c.x_max(), 20 * s, 1e-2f);
    EXPECT_NEAR(screen.y - c.y_max(), 20 * s, 1e-2f);
    EXPECT_NEAR(c.width, 100 * s, 1e-2f);
    Rect b = bar.get<RectTransform>()->screen_rect();
    expect_rect(b, Rect(10 * s, 0, screen.x - 20 * s, 60 * s), 1e-2f);
    // The same bar in canvas units: margins and height keep their plain numbers, only the width
    // varies with the window.
    expect_rect(bar.get<RectTransform>()->canvas_rect(), Rect(10, 0, screen.x / s - 20, 60), 1e-2f);
  }
}

TEST_F(LayoutTest, ChildrenLayOutInsideParentWithPivotScaleAndRotation) {
  auto& panel = element("Panel", canvas_object, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& child = element("Child", panel, {0, 0}, {50, 25}, {100, 50});
  // Panel centred: (440, 300)..(840, 500); child centred 50, 25 from its lower-left.
  expect_rect(child.get<RectTransform>()->screen_rect(), Rect(440, 300, 100, 50));
  EXPECT_EQ(child.get<RectTransform>()->size(), Vec2(100, 50));

  panel.transform().set_local_scale({2, 2, 1});  // about the panel's pivot (640, 400)
  // Distances from the pivot double: the left edge goes from 640 - 200 to 640 - 400 = 240, the
  // bottom from 400 - 100 to 400 - 200 = 200.
  expect_rect(child.get<RectTransform>()->screen_rect(), Rect(240, 200, 200, 100));

  panel.transform().set_local_scale({1, 1, 1});
  panel.transform().set_local_euler_angles({0, 0, 90});
  Rect r = panel.get<RectTransform>()->screen_rect();
  expect_rect(r, Rect(540, 200, 200, 400), 1e-2f);  // turned a quarter, bounds swap
  auto* prt = panel.get<RectTransform>();
  // The point is relative to the panel's pivot. A quarter turn takes (200, 100) to (-100, 200),
  // which lands at (540, 600).
  Vec2 corner = prt->local_to_screen({200, 100});  // upper right corner of the panel
  EXPECT_NEAR(corner.x, 540, 1e-2f) << "positive z turns counter-clockwise";
  EXPECT_NEAR(corner.y, 600, 1e-2f);
}

TEST_F(LayoutTest, SetSizeKeepsAnchors) {
  auto& o = world.create_object("Stretch", &canvas_object);
  auto& rt = o.add<RectTransform>().stretch(100, 100, 100, 100);
  // On stretched anchors the size depends on the parent, so set_size has to reach 500 x 300
  // through the offsets and leave the anchors alone.
  rt.set_size({500, 300});
  EXPECT_EQ(rt.anchor_min, Vec2(0, 0));
  EXPECT_NEAR(rt.size().x, 500, 1e-3f);
  EXPECT_NEAR(rt.size().y, 300, 1e-3f);
}

}  // namespace
