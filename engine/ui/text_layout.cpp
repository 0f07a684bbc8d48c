/*
 * Turns a string into positioned glyph quads inside a rectangle. The layout call settles the font
 * size, picks a face baked for the pixel density, splits the text into lines and then places each
 * line by the alignment. Line breaking refills one shared line buffer on each run, and best fit
 * runs it once per size tried, so the buffer holds only the latest run. Lines are byte ranges into
 * the caller's text, used only during the call.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Size 24 at 1.5 pixels per unit asks for 36 pixels. Outside 4 to 160 the baked size stays at the
// limit and the quads are scaled instead.
int baked_size(int font_size, float pixels_per_unit) {
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(font_size) * pixels_per_unit)), 4, 160);
}

}  // namespace

// Greedy breaking in one pass. At least one line comes out, even for empty text, and a final
// newline yields an empty last line.
void TextLayout::break_lines(Font& font, const FontFace& face, std::string_view text, float width_limit, bool wrap,
                             float unit) {
  lines_.clear();
  Line line;
  float pen = 0;
  size_t last_break = std::string_view::npos;  // byte index just after the last space
  float width_at_break = 0;
  uint32_t prev = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = i;
    uint32_t cp = next_codepoint(text, i);
    if (cp == '\n') {
      line.end = at;
      line.width = pen;
      lines_.push_back(line);
      line = Line{i, i, 0};
      pen = 0;
      last_break = std::string_view::npos;
      prev = 0;
      continue;
    }
    // A carriage return takes no width and leaves `prev` alone, so it does not disturb kerning.
    if (cp == '\r') continue;
    float kern = prev ? font.kerning(prev, cp, face.pixel_size) * unit : 0.0f;
    float advance = face.glyph(cp).advance * unit;
    // With glyphs 10 wide and a limit of 35, "ab cd" overflows at c (40), so the line ends after
    // the space with width 20 and c is read again. Spaces never start a wrap. The check against
    // the line's beginning gives each line at least one character; without it a glyph wider than
    // the limit would be retried forever.
    if (wrap && cp != ' ' && pen + kern + advance > width_limit && at > line.begin) {
      if (last_break != std::string_view::npos && last_break > line.begin) {
        line.end = last_break;
        line.width = width_at_break;
        lines_.push_back(line);
        // Re-run the word that did not fit from the start of the new line.
        i = last_break;
      } else {
        // No space to break at: the word is split before this character.
        line.end = at;
        line.width = pen;
        lines_.push_back(line);
        i = at;
      }
      line = Line{i, i, 0};
      pen = 0;
      last_break = std::string_view::npos;
      prev = 0;
      continue;
    }
    pen += kern + advance;
    if (cp == ' ') {
      last_break = i;
      width_at_break = pen - advance;  // a trailing space does not count toward the width
    }
    prev = cp;
  }
  line.end = text.size();
  // Trailing spaces count here and before a newline, unlike the space a wrapped line ends in.
  line.width = pen;
  lines_.push_back(line);
}

void TextLayout::layout(Font& font, std::string_view text, const Rect& area, const TextSettings& s) {
  quads.clear();
  size = Vec2(0.0f);
  line_count = 0;
  // Kept above zero because positions are divided by it below.
  float ppu = std::max(s.pixels_per_unit, 1e-3f);

  int size_units = std::max(1, s.font_size);
  if (s.best_fit) {
    // Largest size in [min, max] whose text fits the rectangle. Sizes are tried with the
    // font's metrics (they scale with the size), so only the size chosen is baked.
    int lo = std::max(1, std::min(s.min_size, s.max_size)), hi = std::max(lo, s.max_size);
    // Stays the smallest size when nothing fits.
    int best = lo;
    const FontFace& f = font.metrics();
    // Halving relies on larger text not fitting once a smaller size fails. From 10 to 40 it tries
    // 25, then 33 if that fits.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      float unit = static_cast<float>(mid) / static_cast<float>(f.pixel_size);
      break_lines(font, f, text, area.width, s.wrap, unit);
      float h = static_cast<float>(lines_.size()) * f.line_height * unit * s.line_spacing;
      float w = 0;
      for (const Line& l : lines_) w = std::max(w, l.width);
      if (h <= area.height + 0.01f && w <= area.width + 0.01f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size_units = best;
  }
  font_size = size_units;

  const FontFace& face = font.face(baked_size(size_units, ppu));
  atlas = face.atlas;
  const float unit = static_cast<float>(size_units) / static_cast<float>(face.pixel_size);
  // Needed after best fit too, since the search leaves the lines of the last size tried, not of
  // the best.
  break_lines(font, face, text, area.width, s.wrap, unit);

  const float line_h = face.line_height * unit * s.line_spacing;
  const float ascent = face.ascent * unit;
  const Vec2 frac = anchor_fraction(s.alignment);
  const float total_h = static_cast<float>(lines_.size()) * line_h;
  // y points up. In a rectangle from 0 to 100 with 40 of text, the top of the block is 100 for
  // upper, 70 for middle and 40 for lower.
  const float block_top = area.y + total_h + (area.height - total_h) * frac.y;
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float baseline = block_top - ascent - static_cast<float>(li) * line_h;
    // The first line is kept even when it does not fit; a later one may reach half a unit below
    // the rectangle.
    if (s.truncate && li > 0 && baseline - face.descent * unit < area.y - 0.5f) break;
    ++line_count;
    float pen = area.x + (area.width - line.width) * frac.x;
    // Whole pixels keep glyph edges crisp.
    pen = std::round(pen * ppu) / ppu;
    baseline = std::round(baseline * ppu) / ppu;
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end;) {
      uint32_t cp = next_codepoint(text, i);
      if (cp == '\r' || cp == '\n') continue;
      if (prev) pen += font.kerning(prev, cp, face.pixel_size) * unit;
      const Glyph& g = face.glyph(cp);
      // Glyphs with an empty box only advance the pen.
      if (g.x1 > g.x0 && g.y1 > g.y0)
        quads.push_back({Rect(pen + g.x0 * unit, baseline + g.y0 * unit, (g.x1 - g.x0) * unit, (g.y1 - g.y0) * unit), g.uv});
      pen += g.advance * unit;
      prev = cp;
    }
    size.x = std::max(size.x, line.width);
  }
  size.y = static_cast<float>(line_count) * line_h;
}

}  // namespace engine::ui
