#include <cmath>

#include "engine/draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::DrawList;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::Layout;

// Total triangle area and bounds of what an image draws.
struct Geometry {
  float area = 0;
  // Start values are inverted so that the first vertex replaces both. With no triangles they stay
  // at 1e9 and -1e9, so bounds mean something only for non-empty output.
  Vec2 lo{1e9f}, hi{-1e9f};
  bool covered = false;  // whether any triangle contains the probe point
};

// Twice the signed area of triangle abc, positive when it turns counter-clockwise. It serves both
// for the area and for telling on which side of an edge a point lies.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The default probe (-1, -1) lies outside the image, for callers that need no coverage.
Geometry measure(const DrawList& d, Vec2 probe = Vec2(-1)) {
  Geometry g;
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    Vec2 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
         c = d.vertices[d.indices[i + 2]].position;
    // Absolute values make winding irrelevant, and overlapping triangles count twice, so an exact
    // total also rules out overdraw.
    g.area += std::fabs(cross(a, b, c)) * 0.5f;
    for (Vec2 p : {a, b, c}) {
      g.lo = glm::min(g.lo, p);
      g.hi = glm::max(g.hi, p);
    }
    float d1 = cross(a, b, probe), d2 = cross(b, c, probe), d3 = cross(c, a, probe);
    // A point is inside when it is on the same side of the three edges. Zero counts for neither
    // sign, so a point on an edge is covered and either winding works.
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) g.covered = true;
  }
  return g;
}

class FillTest : public UiFixture {
 protected:
  // A 200 x 100 image with its lower-left corner at (100, 100).
  Image& image = *element("Fill", {200, 150}, {200, 100}).get<Image>();
  DrawList build(Vec2 probe, Geometry& g) {
    DrawList d;
    Layout l;
    EXPECT_TRUE(engine::ui::compute_layout(image.game_object(), l));
    image.populate(d, l);
    g = measure(d, probe);
    return d;
  }
};

TEST_F(FillTest, HorizontalFillGrowsFromItsOrigin) {
  image.type = ImageType::Filled;
  image.fill_method = FillMethod::Horizontal;
  struct Case {
    float amount;
    int origin;
    float x0, x1;
  };
  // With origin 0 the fill grows from the left, with 1 from the right: a quarter of the 200 width
  // is 50, giving 100..150 or 250..300.
  const Case cases[] = {{0, 0, 0, 0},      {0.25f, 0, 100, 150}, {0.5f, 0, 100, 200},
                        {1, 0, 100, 300},  {0.25f, 1, 250, 300}, {0.5f, 1, 200, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount) + " origin " + std::to_string(c.origin));
    image.set_fill_amount(c.amount);
    image.fill_origin = c.origin;
    Geometry g;
    DrawList d = build({}, g);
    if (c.amount == 0) {
      // An empty fill must emit nothing at all, not zero-width quads; the bounds checks below
      // would have no vertices to work on.
      EXPECT_TRUE(d.indices.empty());
      continue;
    }
    EXPECT_NEAR(g.area, (c.x1 - c.x0) * 100, 1e-2f);
    EXPECT_NEAR(g.lo.x, c.x0, 1e-3f);
    EXPECT_NEAR(g.hi.x, c.x1, 1e-3f);
    EXPECT_NEAR(g.lo.y, 100, 1e-3f);
    EXPECT_NEAR(g.hi.y, 200, 1e-3f);
  }
}

TEST_F(FillTest, RadialFillSweepsClockwiseFromTheBottom) {
  image.type = ImageType::Filled;
  image.fill_method = FillMethod::Radial360;
  image.fill_origin = 0;
  // Probes: the lower-left quadrant fills first (clockwise from the bottom), the
  // upper-right one last.
  const Vec2 lower_left(130, 120), upper_left(130, 180), upper_right(270, 180), lower_right(270, 120);
  struct Case {
    float amount;
    bool ll, ul, ur, lr;
  };
  const Case cases[] = {{0, false, false, false, false},
                        {0.25f, true, false, false, false},
                        {0.5f, true, true, false, false},
                        {1, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount));
    image.set_fill_amount(c.amount);
    Geometry g;
    build({}, g);
    // A quarter is 0.25 * 200 * 100 = 5000. The probes show which quadrants are drawn, the area
    // shows that nothing beyond them is.
    EXPECT_NEAR(g.area, c.amount * 200 * 100, 0.5f);
    build(lower_left, g);
    EXPECT_EQ(g.covered, c.ll);
    build(upper_left, g);
    EXPECT_EQ(g.covered, c.ul);
    build(upper_right, g);
    EXPECT_EQ(g.covered, c.ur);
    build(lower_right, g);
    EXPECT_EQ(g.covered, c.lr);
  }
  // Counter-clockwise from the top: a quarter is the upper-left quadrant.
  image.fill_clockwise = false;
  image.fill_origin = 2;
  image.set_fill_amount(0.25f);
  Geometry g;
  build(upper_left, g);
  EXPECT_TRUE(g.covered);
  build(upper_right, g);
  EXPECT_FALSE(g.covered);
}

TEST_F(FillTest, FillAmountIsClamped) {
  image.set_fill_amount(3);
  EXPECT_EQ(image.fill_amount(), 1);
  image.set_fill_amount(-1);
  EXPECT_EQ(image.fill_amount(), 0);
  // NaN fails ordered comparisons, so an ordinary clamp can let it through; it has to end up as an
  // empty fill.
  image.set_fill_amount(std::nanf(""));
  EXPECT_EQ(image.fill_amount(), 0);
}

TEST_F(FillTest, SlicedKeepsBordersAndDrawsOnlyWhenDrawing) {
  auto tex = std::make_shared<engine::Texture>(engine::Image(32, 32));
  image.sprite = engine::Sprite::whole(tex);
  image.type = ImageType::Sliced;
  image.border = engine::Vec4(8);
  Geometry g;
  DrawList d = build({}, g);
  // Nine patches of two triangles, six indices each, make 54.
  EXPECT_EQ(d.indices.size(), 9u * 6u);
  EXPECT_NEAR(g.area, 200 * 100, 1e-2f);
  // The first two vertices span the width of a corner patch: a border of 8 stays 8 although the
  // image is far larger than its 32 pixel texture.
  EXPECT_NEAR(d.vertices[1].position.x - d.vertices[0].position.x, 8, 1e-3f) << "corner keeps its pixel size";

  // Headless (no renderer) the canvas produces no geometry; with a renderer it does.
  auto& overlay = world.service<engine::ui::FrameOverlay>();
  frame();
  EXPECT_TRUE(overlay.canvas.vertices.empty());
  overlay.drawing = true;
  frame();
  EXPECT_EQ(overlay.canvas.indices.size(), 9u * 6u);
}

}  // namespace

namespace {

// A faded-out image (a blood flash, a backdrop at the end of its fade) draws nothing: the
// rasteriser would shade every pixel it covers for no change. The faintest visible alpha
// still draws, for plain and filled images alike.
TEST_F(FillTest, AFullyTransparentImageDrawsNothingAndAFaintOneStillDraws) {
  for (ImageType type : {ImageType::Simple, ImageType::Filled}) {
    image.type = type;
    image.fill_method = FillMethod::Radial360;
    image.set_fill_amount(0.6f);
    Geometry g;
    image.color = {1, 1, 1, 0};
    build(Vec2(-1), g);
    EXPECT_EQ(g.area, 0.0f) << "transparent, type " << static_cast<int>(type);
    image.color = {1, 1, 1, 1.0f / 255.0f};
    build(Vec2(-1), g);
    EXPECT_GT(g.area, 0.0f) << "faint, type " << static_cast<int>(type);
  }
}

}  // namespace
