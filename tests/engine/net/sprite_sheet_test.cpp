/*
 * Checks how sprites are cut from a texture, singly or as a grid, and which rectangles and grids
 * are refused. Two vertical directions meet here: image rows count from the top, sprite rectangles
 * from the bottom. The test sheet gives each cell its own red value, so reading one pixel through
 * a sprite's rectangle tells which cell it really covers.
 */
#include "engine/net/sprite_sheet.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;
using namespace engine::net;

namespace {
// A 4 x 2 sheet of 8 x 8 cells; cell k (from the top-left) is coloured (k / 8, 0, 0).
TexturePtr sheet() {
  Image image(32, 16);
  // Integer division finds the cell: pixel (17, 9) is in column 2 of row 1, so k = 4 + 2 = 6 and
  // red is 0.75.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) image.set_pixel(x, y, Color(((y / 8) * 4 + x / 8) / 8.0f, 0, 0));
  return std::make_shared<Texture>(std::move(image), "ads");
}
float cell_value(const Sprite& s) {
  // Sprite rectangles count from the bottom; image rows from the top.
  int x = static_cast<int>(s.rect.x + 1);
  // Samples one pixel inside the top edge. For cell 0 the rectangle's y_max is 16, so y = 16 - 16
  // + 1 = 1.
  int y = s.texture->height() - static_cast<int>(s.rect.y_max()) + 1;
  return s.texture->image().pixel(x, y).r;
}
}  // namespace

TEST(SpriteSheet, CutsARectangleWithItsPivot) {
  auto t = sheet();
  auto s = cut_sprite(t, Rect(8, 0, 16, 8), Vec2(0.25f, 1.0f), "strip");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->texture, t);
  EXPECT_EQ(s->rect, Rect(8, 0, 16, 8));
  EXPECT_EQ(s->pivot, Vec2(0.25f, 1.0f));
  EXPECT_EQ(s->name, "strip");
  // The pivot is clamped on each axis to the range 0 to 1.
  EXPECT_EQ(cut_sprite(t, Rect(0, 0, 8, 8), Vec2(-1.0f, 7.0f))->pivot, Vec2(0.0f, 1.0f));
}

TEST(SpriteSheet, RectanglesOutsideTheTextureAreRefused) {
  auto t = sheet();
  Log::Capture log;
  // In turn: no width, left of the edge, 25 + 8 = 33 past the width of 32, 9 + 8 = 17 past the
  // height of 16, and one pixel too wide.
  for (Rect r : {Rect(0, 0, 0, 8), Rect(-1, 0, 8, 8), Rect(25, 0, 8, 8), Rect(0, 9, 8, 8), Rect(0, 0, 33, 1)})
    EXPECT_EQ(cut_sprite(t, r), nullptr) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  EXPECT_TRUE(log.contains("does not fit texture \"ads\""));
  EXPECT_EQ(cut_sprite(nullptr, Rect(0, 0, 1, 1)), nullptr);
  // A rectangle that covers the whole texture still fits.
  EXPECT_NE(cut_sprite(t, Rect(0, 0, 32, 16)), nullptr);
}

TEST(SpriteSheet, TopLeftRectanglesFlipToTheBottomOrigin) {
  auto t = sheet();
  // The flipped y is height - top - cell height: 16 - 0 - 8 = 8 here and 16 - 8 - 8 = 0 below.
  EXPECT_EQ(rect_from_top_left(*t, 0, 0, 8, 8), Rect(0, 8, 8, 8));
  EXPECT_EQ(rect_from_top_left(*t, 24, 8, 8, 8), Rect(24, 0, 8, 8));
}

TEST(SpriteSheet, GridCellsAreNumberedRowByRowFromTheTopLeft) {
  auto t = sheet();
  auto cells = cut_grid(t, 4, 2);
  ASSERT_EQ(cells.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    ASSERT_NE(cells[k], nullptr);
    // Neighbouring cells differ by 0.125, so the tolerance allows for colour rounding but not for
    // a wrong cell.
    EXPECT_NEAR(cell_value(*cells[k]), k / 8.0f, 0.01f) << k;
    EXPECT_EQ(cells[k]->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(cells[k]->rect.width, 8);
    // Names count from 1, the vector from 0.
    EXPECT_EQ(cells[k]->name, "ads_" + std::to_string(k + 1));
  }
  EXPECT_EQ(cells[0]->rect, Rect(0, 8, 8, 8));
  EXPECT_EQ(cells[7]->rect, Rect(24, 0, 8, 8));
}

TEST(SpriteSheet, AGridThatDoesNotDivideIsEmpty) {
  Log::Capture log;
  // 32 pixels do not divide into 3 columns.
  EXPECT_TRUE(cut_grid(sheet(), 3, 2).empty());
  EXPECT_TRUE(cut_grid(sheet(), 0, 2).empty());
  EXPECT_TRUE(cut_grid(nullptr, 4, 4).empty());
  // 64 columns would leave each cell less than a pixel wide.
  EXPECT_TRUE(cut_grid(sheet(), 64, 1).empty());
}
