#pragma once
// A TrueType font (stb_truetype) with glyph atlases baked per pixel size on first use.
// Fonts are shared program-wide by path; a font that cannot be read is reported once
// and yields null, so text using it draws nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"

namespace engine::ui {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Glyph {
  // Quad relative to the pen on the baseline, pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Rect uv;  // in the atlas, v up
  float advance = 0;
};

// One baked size.
struct FontFace {
  int pixel_size = 0;
  float ascent = 0;    // pixels above the baseline
  float descent = 0;   // pixels below (positive)
  float line_height = 0;
  TexturePtr atlas;
  const Glyph& glyph(uint32_t codepoint) const;  // '?' for a character the atlas lacks

  std::vector<Glyph> latin;  // U+0000..U+00FF
  std::vector<std::pair<uint32_t, Glyph>> extra;  // sorted by code point
};

class Font {
 public:
  static std::shared_ptr<Font> load(const std::string& path);  // cached; null when unreadable
  static std::shared_ptr<Font> default_font(bool bold = false);
  ~Font();

  const std::string& path() const { return path_; }
  // The face for a pixel size (clamped to 4..160), baked on first use.
  const FontFace& face(int pixel_size);
  // The advances and line metrics of a face at `kMetricsSize` pixels, without an atlas:
  // a size being tried (text fitted to its box) is measured with these, which scale
  // linearly, and only the size chosen is baked.
  static constexpr int kMetricsSize = 64;
  const FontFace& metrics();
  float kerning(uint32_t a, uint32_t b, int pixel_size) const;

 private:
  struct Impl;
  Font(std::string path, std::unique_ptr<Impl> impl);
  // Rasterises the glyphs of `face.pixel_size` into the smallest coverage atlas (sides
  // powers of two, at most twice as wide as high) that holds them all.
  void bake(FontFace& face, int& width, int& height, std::vector<unsigned char>& alpha) const;
  std::string path_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::unique_ptr<FontFace> metrics_;
};

// Decodes one UTF-8 code point at text[i], advancing i; U+FFFD for a malformed sequence.
uint32_t next_codepoint(std::string_view text, size_t& i);

}  // namespace engine::ui
