/*
 * Checks text from font loading through line layout to the emitted vertices. TextTest keeps a 300
 * x 100 box with a Text on it; draw computes the box's layout and populates a draw list, while the
 * wrapping and caching tests stop earlier and inspect current_layout. Position checks allow a few
 * pixels because the bounds follow the glyph quads and not the line box.
 */
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Text;
using engine::ui::TextAnchor;

class TextTest : public UiFixture {
 protected:
  // No image on the box, so the text is its sole graphic.
  engine::GameObject& box = element("Box", canvas_object, {0, 0}, {200, 200}, {300, 100}, false);
  Text& text = box.add<Text>();
  engine::ui::DrawList draw() {
    engine::ui::DrawList d;
    Layout l;
    EXPECT_TRUE(engine::ui::compute_layout(box, l));
    text.populate(d, l);
    return d;
  }
  // Needs at least one vertex; an empty list would leave the start values and give a negative
  // size.
  static Rect bounds(const engine::ui::DrawList& d) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : d.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
};

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
  engine::Log::Capture log;
  text.font_path = "/nonexistent/Nope.ttf";
  text.set_text("Hello");
  EXPECT_TRUE(draw().vertices.empty());
  // The second draw meets the same missing font, and the count below shows that it does not log
  // again.
  EXPECT_TRUE(draw().vertices.empty());
  int n = 0;
  for (const auto& l : log.lines()) n += l.find("/nonexistent/Nope.ttf") != std::string::npos;
  EXPECT_EQ(n, 1);
}

TEST_F(TextTest, GarbageFontFileIsRejected) {
  engine::Log::Capture log;
  EXPECT_EQ(engine::ui::Font::load("/etc/hostname"), nullptr);
  // Which message appears depends on how far the loader gets with the file's content, so either is
  // accepted.
  EXPECT_TRUE(log.contains("not a TrueType font") || log.contains("is not a font"));
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheBox) {
  text.set_text("Ready");
  text.font_size = 30;
  // The box spans x 50..350, y 150..250.
  text.alignment = TextAnchor::UpperLeft;
  Rect ul = bounds(draw());
  EXPECT_NEAR(ul.x, 50, 4);
  EXPECT_GT(ul.y_max(), 240);
  text.alignment = TextAnchor::MiddleCenter;
  Rect mc = bounds(draw());
  EXPECT_NEAR(mc.center().x, 200, 3);
  EXPECT_NEAR(mc.center().y, 200, 8);
  text.alignment = TextAnchor::LowerRight;
  Rect lr = bounds(draw());
  EXPECT_NEAR(lr.x_max(), 350, 4);
  EXPECT_LT(lr.y, 160);
  // Alignment may move the line but not change its shape, hence the exact comparison.
  EXPECT_EQ(ul.width, lr.width);
}

TEST_F(TextTest, WrapsAtWordsAndBestFitShrinks) {
  text.font_size = 24;
  text.set_text("The quick brown fox jumps over the lazy dog");
  Layout l;
  ASSERT_TRUE(engine::ui::compute_layout(box, l));
  const auto* layout = text.current_layout(l);
  ASSERT_NE(layout, nullptr);
  EXPECT_GE(layout->line_count, 2);
  // Half a unit of slack over the box width of 300.
  EXPECT_LE(layout->size.x, 300.5f);
  // Without wrapping the sentence stays on one line and may run past the box.
  text.wrap = false;
  layout = text.current_layout(l);
  EXPECT_EQ(layout->line_count, 1);
  EXPECT_GT(layout->size.x, 300);
  // Wrapping is still off, so the single line can fit only by shrinking below 24, although
  // max_size would permit growth.
  text.best_fit = true;
  text.min_size = 8;
  text.max_size = 60;
  layout = text.current_layout(l);
  EXPECT_LT(layout->font_size, 24);
  EXPECT_LE(layout->size.x, 300.5f);
}

TEST_F(TextTest, LayoutIsCachedUntilSomethingChanges) {
  text.set_text("Score 10");
  Layout l;
  ASSERT_TRUE(engine::ui::compute_layout(box, l));
  const auto* a = text.current_layout(l);
  // Taken before the text changes, so the old layout pointer is not read after a rebuild.
  size_t glyphs = a->quads.size();
  EXPECT_EQ(glyphs, 7u);  // the space has no quad
  text.set_text("Score 100");
  // One more digit gives one more quad; a stale layout would still report 7.
  EXPECT_EQ(text.current_layout(l)->quads.size(), 8u);
}

}  // namespace
