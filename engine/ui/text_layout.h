#pragma once
// Lays text out in a rectangle: line breaks, word wrapping, nine-way alignment and
// optional best fit. Shared by the retained Text and the immediate-mode GUI; results
// land in reused buffers so steady frames allocate nothing.
#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

struct TextSettings {
  int font_size = 24;              // canvas units (em size)
  float pixels_per_unit = 1.0f;    // window pixels per unit: glyphs are baked at that density
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                // false: lines run past the right edge
  bool truncate = true;            // drop lines that fall below the rectangle
  float line_spacing = 1.0f;
  bool best_fit = false;
  int min_size = 10;
  int max_size = 40;
};

struct GlyphQuad {
  Rect rect;  // local units
  Rect uv;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  TexturePtr atlas;
  Vec2 size{0.0f};  // extent of the laid-out text
  int font_size = 0;  // after best fit
  int line_count = 0;

  void layout(Font& font, std::string_view text, const Rect& area, const TextSettings& settings);

 private:
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
  };
  void break_lines(Font& font, const FontFace& face, std::string_view text, float width_limit, bool wrap, float unit);
  std::vector<Line> lines_;
};

}  // namespace engine::ui
