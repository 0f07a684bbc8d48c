/*
 * Draws a string as one textured rectangle per glyph, reusing the last layout while its inputs
 * stay the same. populate asks current_layout for the quads, which resolves the font and lays the
 * text out again only when something differs. The cached members are changed from const methods,
 * so drawing updates them.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace engine::ui {
namespace {

// The pixel density is not compared here; current_layout checks it separately. A new setting that
// affects layout must be added to this test, or changing it would keep showing the old quads.
bool same(const TextSettings& a, const TextSettings& b) {
  return a.font_size == b.font_size && a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
         a.line_spacing == b.line_spacing && a.best_fit == b.best_fit && a.min_size == b.min_size &&
         a.max_size == b.max_size;
}

// Pixels per local unit of a layout: the length of its x axis.
float density(const Layout& l) { return std::hypot(l.to_screen[0][0], l.to_screen[0][1]); }

}  // namespace

void Text::set_text(std::string_view text) {
  if (text != text_) text_.assign(text);
}

Font* Text::font() const {
  std::string_view wanted = font_path.empty() ? std::string_view(bold ? kDefaultBoldFontPath : kDefaultFontPath)
                                               : std::string_view(font_path);
  // The key is stored whether or not loading succeeds, so a path that fails is not loaded again on
  // every call.
  if (wanted != font_key_) {
    font_key_.assign(wanted);
    font_ = Font::load(font_key_);  // logs once per unreadable file
  }
  return font_.get();
}

const TextLayout* Text::current_layout(const Layout& layout) const {
  Font* f = font();
  if (!f) return nullptr;
  TextSettings s;
  s.font_size = font_size;
  s.alignment = alignment;
  s.wrap = wrap;
  s.truncate = truncate;
  s.line_spacing = line_spacing;
  s.best_fit = best_fit;
  s.min_size = min_size;
  s.max_size = max_size;
  float ppu = density(layout);
  s.pixels_per_unit = ppu;
  Vec2 size(layout.rect.width, layout.rect.height);
  if (!cache_valid_ || cached_font_ != f || cached_text_ != text_ || !same(cached_settings_, s) || cached_size_ != size ||
      cached_ppu_ != ppu) {
    // Laid out at the origin of the rectangle, so moving the element needs no new layout.
    cache_.layout(*f, text_, Rect(0, 0, size.x, size.y), s);
    cache_valid_ = true;
    cached_font_ = f;
    cached_text_ = text_;
    cached_settings_ = s;
    cached_size_ = size;
    cached_ppu_ = ppu;
  }
  // This points into the single cache, so a later call with other inputs overwrites what it shows.
  return &cache_;
}

void Text::populate(DrawList& out, const Layout& layout) const {
  if (text_.empty()) return;
  const TextLayout* tl = current_layout(layout);
  if (!tl) return;
  uint32_t rgba = pack_rgba(final_color());
  // Quads are relative to the rectangle's corner, while drawing uses the pivot as origin: for a
  // corner at -100, a quad at 10 is drawn at -90.
  const Vec2 origin(layout.rect.x, layout.rect.y);
  for (const GlyphQuad& q : tl->quads) {
    Rect r(q.rect.x + origin.x, q.rect.y + origin.y, q.rect.width, q.rect.height);
    emit_rect(out, layout, r, q.uv, rgba, tl->atlas);
  }
}

void Text::reflect(Reflect<Text>& r) {
  r.name("Text");
  r.property<std::string>("text", [](Text& t) { return t.text(); }, [](Text& t, std::string v) { t.set_text(v); });
  r.field("color", &Text::color);
  r.field("fontSize", &Text::font_size);
}

}  // namespace engine::ui
