/*
 * Checks text from font loading through layout to vertices, and the baked font faces kept on disk.
 * The fixture puts a Text in a box of known size, and the tests read positions, line counts and
 * sizes from what it produces. The cache tests point the process-wide bake cache at a temporary
 * folder through FreshBakeFolder and watch its files to tell baking from reading back. They ask
 * for fresh fonts, since a face still held in memory would hide that difference.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bake_cache.h"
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
  // Must stay above text, whose initialiser adds the component to this object; members initialise
  // in declaration order.
  engine::GameObject& box = element("Box", canvas_object, {0, 0}, {200, 200}, {300, 100}, false);
  Text& text = box.add<Text>();
  engine::ui::DrawList draw() {
    engine::ui::DrawList d;
    Layout l;
    EXPECT_TRUE(engine::ui::compute_layout(box, l));
    text.populate(d, l);
    return d;
  }
  // The corners start inverted so that the first vertex sets both. An empty list leaves them so
  // and yields a width of about -2e9, so pass only lists that have vertices.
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
  // The second draw takes the same failing path; the count below shows that the failure is not
  // logged again.
  EXPECT_TRUE(draw().vertices.empty());
  int n = 0;
  for (const auto& l : log.lines()) n += l.find("/nonexistent/Nope.ttf") != std::string::npos;
  EXPECT_EQ(n, 1);
}

TEST_F(TextTest, GarbageFontFileIsRejected) {
  engine::Log::Capture log;
  EXPECT_EQ(engine::ui::Font::load("/etc/hostname"), nullptr);
  EXPECT_TRUE(log.contains("not a TrueType font") || log.contains("is not a font"));
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheBox) {
  text.set_text("Ready");
  text.font_size = 30;
  // The box spans x 50..350, y 150..250.
  text.alignment = TextAnchor::UpperLeft;
  Rect ul = bounds(draw());
  // Bounds come from glyph quads rather than advances, so they only come near the box edges, hence
  // the tolerances.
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
  // Alignment may only move the line, so the two widths match.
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
  EXPECT_LE(layout->size.x, 300.5f);
  text.wrap = false;
  // Fetched again after each change of settings, because the earlier result describes the old
  // ones.
  layout = text.current_layout(l);
  EXPECT_EQ(layout->line_count, 1);
  EXPECT_GT(layout->size.x, 300);
  text.best_fit = true;
  text.min_size = 8;
  text.max_size = 60;
  layout = text.current_layout(l);
  // At size 24 the unwrapped line was wider than 300, so a size that fits has to be smaller,
  // although max_size would allow 60.
  EXPECT_LT(layout->font_size, 24);
  EXPECT_LE(layout->size.x, 300.5f);
}

TEST_F(TextTest, LayoutIsCachedUntilSomethingChanges) {
  text.set_text("Score 10");
  Layout l;
  ASSERT_TRUE(engine::ui::compute_layout(box, l));
  const auto* a = text.current_layout(l);
  // The count is copied before the text changes, so the check does not depend on what the old
  // pointer refers to afterwards.
  size_t glyphs = a->quads.size();
  EXPECT_EQ(glyphs, 7u);  // the space has no quad
  text.set_text("Score 100");
  EXPECT_EQ(text.current_layout(l)->quads.size(), 8u);
}

// The program's bake cache pointed at a fresh folder of the test's for its lifetime.
class FreshBakeFolder {
 public:
  // The process id keeps test processes running at the same time out of each other's folder. The
  // cache's current folder is saved in the initialiser list, before the body replaces it, and
  // leftovers are removed so that the first bake finds nothing to read.
  explicit FreshBakeFolder(const std::string& name)
      : path(std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()))),
        kept_(engine::BakeCache::instance().folder()) {
    std::filesystem::remove_all(path);
    engine::BakeCache::instance().set_folder(path.string());
  }
  ~FreshBakeFolder() {
    // Restored before the folder is deleted, so the cache is not left pointing at a removed path.
    engine::BakeCache::instance().set_folder(kept_);
    std::filesystem::remove_all(path);
  }
  // A copy would restore the cache and delete the folder a second time, while the other object
  // still relied on it.
  FreshBakeFolder(const FreshBakeFolder&) = delete;
  FreshBakeFolder& operator=(const FreshBakeFolder&) = delete;

  const std::filesystem::path path;

 private:
  const std::string kept_;
};

}  // namespace

// A face read back from the bake cache is the face that was baked: the same glyph tables
// and the same coverage; a damaged file is baked again, never read as a face.
TEST(FontFaceCache, AFaceReadBackIsTheFaceBakedAndADamagedFileIsBakedAgain) {
  const FreshBakeFolder folder("font-bake");
  engine::BakeCache& cache = engine::BakeCache::instance();
  struct Seen {
    std::vector<float> table;
    std::vector<uint8_t> coverage;
    int width = 0, height = 0;
  };
  // Copies the tables and coverage out by value, as the face is reached through a font that is
  // released on return. The next call then has to go back to the cache.
  auto look = [] {
    auto font = engine::ui::Font::default_font(true);  // a fresh font while none is held
    EXPECT_TRUE(font);
    if (!font) return Seen{};
    const engine::ui::FontFace& f = font->face(37);
    Seen s;
    s.table = {f.ascent, f.descent, f.line_height};
    for (uint32_t cp : {uint32_t('A'), uint32_t('g'), uint32_t(0xE9), uint32_t(0x2026)}) {
      const engine::ui::Glyph& g = f.glyph(cp);
      s.table.insert(s.table.end(), {g.x0, g.y0, g.x1, g.y1, g.uv.x, g.uv.y, g.uv.width, g.uv.height, g.advance});
    }
    s.width = f.atlas->width();
    s.height = f.atlas->height();
    // Without coverage the vector stays empty, which the assertion after the first look catches.
    if (const auto* c = f.atlas->coverage()) s.coverage = *c;
    return s;
  };
  const Seen baked = look();
  ASSERT_FALSE(baked.coverage.empty());
  EXPECT_EQ(baked.coverage.size(), static_cast<size_t>(baked.width) * static_cast<size_t>(baked.height));
  const std::string file = cache.path_for("font_DejaVuSans-Bold.ttf_37");
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto written = std::filesystem::last_write_time(file);
  const Seen read = look();
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "read back, not baked again";
  EXPECT_EQ(read.table, baked.table);
  EXPECT_EQ(read.width, baked.width);
  EXPECT_EQ(read.height, baked.height);
  EXPECT_TRUE(read.coverage == baked.coverage);

  // The shortened file still exists under its expected name, so finding it is not enough: its
  // contents have to be rejected for the face to come out right.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5);
  const Seen again = look();
  EXPECT_EQ(again.table, baked.table);
  EXPECT_TRUE(again.coverage == baked.coverage);
}

// Text fitted to its box tries sizes with the font's metrics: they agree with the faces
// baked at those sizes, and only the size chosen is baked (a face tried and never drawn
// would hold its atlas for nothing).
TEST(FontMetrics, SizesAreTriedWithMetricsAndOnlyTheSizeChosenIsBaked) {
  const FreshBakeFolder folder("font-metrics");
  auto baked_sizes = [&] {
    std::vector<std::string> names;
    // The guard removes the folder at the start and directory_iterator throws on a missing one, so
    // no folder counts as nothing baked.
    if (std::filesystem::exists(folder.path))
      for (const auto& e : std::filesystem::directory_iterator(folder.path))
        if (e.path().filename().string().starts_with("font_DejaVuSans-Bold.ttf_")) names.push_back(e.path().filename());
    return names;
  };
  {
    auto font = engine::ui::Font::default_font(true);  // fresh: no face of it is held
    ASSERT_TRUE(font);
    engine::ui::TextLayout layout;
    engine::ui::TextSettings s;
    s.best_fit = true;
    s.min_size = 8;
    s.max_size = 90;
    s.pixels_per_unit = 1.5f;
    layout.layout(*font, "Mission accomplished, soldier", Rect(0, 0, 260, 80), s);
    // Strict bounds on both sides show that the search settled between its limits instead of
    // stopping at one.
    ASSERT_GT(layout.font_size, 8);
    ASSERT_LT(layout.font_size, 90);
    EXPECT_LE(layout.size.x, 260.5f);
    const std::vector<std::string> sizes = baked_sizes();
    ASSERT_EQ(sizes.size(), 1u);
    // Files are named by pixel size, the fitted size times pixels_per_unit, rounded: a size of 21
    // gives 31.5 and so 32. The closing dot stops 32 from also matching 320.
    EXPECT_TRUE(sizes[0].starts_with("font_DejaVuSans-Bold.ttf_" +
                                     std::to_string(static_cast<int>(std::lround(layout.font_size * 1.5f))) + "."))
        << sizes[0];

    const engine::ui::FontFace& m = font->metrics();
    EXPECT_FALSE(m.atlas);
    for (int px : {11, 37, 90}) {
      const engine::ui::FontFace& f = font->face(px);
      // Scales the metrics from their own pixel size to px. The tolerance grows with px too, from
      // 0.011 at 11 to 0.09 at 90.
      const float k = static_cast<float>(px) / static_cast<float>(m.pixel_size);
      EXPECT_NEAR(m.line_height * k, f.line_height, 1e-3f * px) << px;
      // U+4E2D is a CJK ideograph that DejaVu Sans lacks, so the advance used for a missing glyph
      // has to agree as well.
      for (uint32_t cp : {uint32_t('W'), uint32_t('i'), uint32_t(' '), uint32_t(0xE9), uint32_t(0x2026), uint32_t(0x4E2D)})
        EXPECT_NEAR(m.glyph(cp).advance * k, f.glyph(cp).advance, 1e-3f * px) << px << " U+" << cp;
      EXPECT_NEAR(font->kerning('A', 'V', m.pixel_size) * k, font->kerning('A', 'V', px), 1e-3f * px);
    }
  }
}
