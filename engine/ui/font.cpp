#include "engine/ui/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <fstream>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/bake_cache.h"
#include "engine/log.h"
#include "engine/mapped_file.h"

namespace engine::ui {
namespace {

constexpr size_t kMaxFontBytes = 64 << 20;
// Beyond the two Latin blocks: the punctuation and symbols interface text uses.
constexpr uint32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                         0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715};

// The weak pointers let a font be freed when its last user drops it; the next load of that path
// then parses the file again and overwrites the expired entry.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::weak_ptr<Font>> fonts;
  std::vector<std::string> failed;
};
Cache& cache() {
  static Cache* c = new Cache;  // outlives every font, whatever the destruction order
  return *c;
}

// FNV-1a over 8-byte words, then the bytes left; read in pieces so that a font's pages are
// not made resident for it (the font itself is mapped and only its tables in use are read).
std::optional<uint64_t> checksum_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t h = 14695981039346656037ull;
  std::vector<char> piece(64 * 1024);  // a multiple of 8: words never straddle two pieces
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const size_t n = static_cast<size_t>(in.gcount());
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, piece.data() + i, 8);
      h = (h ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(piece[i])) * 1099511628211ull;
  }
  if (in.bad()) return std::nullopt;
  return h;
}

// A baked face as stored: the coverage first, then the glyph tables, then its metrics and
// sizes, so that reading it back hands the file's buffer to the atlas without a copy.
struct FaceHeader {
  float ascent, descent, line_height;
  int32_t width, height;
  uint32_t latin, extra;
};
// Part of what a stored face was made from: a file of an older layout is baked again.
constexpr const char* kFaceLayout = "face layout 2";
static_assert(std::is_trivially_copyable_v<Glyph>);

std::vector<uint8_t> write_face(const FontFace& f, int width, int height, const std::vector<unsigned char>& alpha) {
  const FaceHeader h{f.ascent, f.descent, f.line_height, width, height, static_cast<uint32_t>(f.latin.size()),
                     static_cast<uint32_t>(f.extra.size())};
  std::vector<uint8_t> out(alpha.begin(), alpha.end());
  auto put = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  for (const Glyph& g : f.latin) put(&g, sizeof(g));
  for (const auto& [cp, g] : f.extra) {
    put(&cp, sizeof(cp));
    put(&g, sizeof(g));
  }
  put(&h, sizeof(h));
  return out;
}

// Takes the coverage out of `in`, which is left holding it alone.
bool read_face(std::vector<uint8_t>& in, FontFace& f, int& width, int& height, std::vector<unsigned char>& alpha) {
  FaceHeader h;
  if (in.size() < sizeof(h)) return false;
  std::memcpy(&h, in.data() + in.size() - sizeof(h), sizeof(h));
  if (h.width < 1 || h.width > 4096 || h.height < 1 || h.height > 4096 || h.latin != 256 || h.extra > 4096)
    return false;
  const size_t extra_bytes = static_cast<size_t>(h.extra) * (sizeof(uint32_t) + sizeof(Glyph));
  const size_t atlas = static_cast<size_t>(h.width) * static_cast<size_t>(h.height);
  if (in.size() != atlas + h.latin * sizeof(Glyph) + extra_bytes + sizeof(h)) return false;
  const uint8_t* p = in.data() + atlas;
  f.ascent = h.ascent;
  f.descent = h.descent;
  f.line_height = h.line_height;
  f.latin.resize(h.latin);
  for (Glyph& g : f.latin) {
    std::memcpy(&g, p, sizeof(g));
    p += sizeof(g);
  }
  f.extra.resize(h.extra);
  for (auto& [cp, g] : f.extra) {
    std::memcpy(&cp, p, sizeof(cp));
    std::memcpy(&g, p + sizeof(cp), sizeof(g));
    p += sizeof(cp) + sizeof(g);
  }
  width = h.width;
  height = h.height;
  in.resize(atlas);
  alpha = std::move(in);
  return true;
}

}  // namespace

struct Font::Impl {
  explicit Impl(MappedFile f) : file(std::move(f)) {}
  MappedFile file;  // only the tables read are resident
  stbtt_fontinfo info{};
  std::string identity;  // the file's size and checksum: what a baked face was made from
};

Font::Font(std::string path, std::unique_ptr<Impl> impl) : path_(std::move(path)), impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  if (auto it = c.fonts.find(path); it != c.fonts.end())
    if (auto f = it->second.lock()) return f;
  if (std::find(c.failed.begin(), c.failed.end(), path) != c.failed.end()) return nullptr;

  auto fail = [&](const std::string& why) -> std::shared_ptr<Font> {
    log_error("font ", path, ": ", why, "; text in this font draws nothing");
    c.failed.push_back(path);
    return nullptr;
  };
  std::string error;
  std::optional<MappedFile> file = MappedFile::open(path, kMaxFontBytes, error);
  if (!file) return fail(error);
  const std::optional<uint64_t> sum = checksum_of(path);
  if (!sum) return fail("cannot read the file");
  auto impl = std::make_unique<Impl>(std::move(*file));
  const unsigned char* data = impl->file.bytes().data();
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) return fail("not a TrueType font");
  impl->identity = std::to_string(impl->file.bytes().size()) + ":" + std::to_string(*sum);
  auto font = std::shared_ptr<Font>(new Font(path, std::move(impl)));
  c.fonts[path] = font;
  return font;
}

std::shared_ptr<Font> Font::default_font(bool bold) { return load(bold ? kDefaultBoldFontPath : kDefaultFontPath); }

// Kerning comes from the font in unscaled units, so it uses the same em-to-pixel scale as the
// baked glyphs.
float Font::kerning(uint32_t a, uint32_t b, int pixel_size) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixel_size));
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
         scale;
}

const Glyph& FontFace::glyph(uint32_t cp) const {
  // Codes outside the baked ranges, such as U+0007 or U+0085, have default entries with zero
  // advance; that zero marks them as absent.
  if (cp < latin.size() && latin[cp].advance > 0) return latin[cp];
  auto it = std::lower_bound(extra.begin(), extra.end(), cp, [](const auto& e, uint32_t v) { return e.first < v; });
  if (it != extra.end() && it->first == cp && it->second.advance > 0) return it->second;
  return latin['?'];
}

const FontFace& Font::face(int pixel_size) {
  pixel_size = std::clamp(pixel_size, 4, 160);
  for (auto& f : faces_)
    if (f->pixel_size == pixel_size) return *f;

  auto face = std::make_unique<FontFace>();
  face->pixel_size = pixel_size;
  // Baking the glyphs of a size costs a start-up milliseconds each; they are kept across runs.
  std::string name = path_;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  name = "font_" + name + "_" + std::to_string(pixel_size);
  const std::string input = path_ + "\n" + impl_->identity + "\n" + kFaceLayout;
  int width = 0, height = 0;
  std::vector<unsigned char> alpha;
  const BakeCache& cache = BakeCache::instance();
  if (auto bytes = cache.find(name, input); !bytes || !read_face(*bytes, *face, width, height, alpha)) {
    bake(*face, width, height, alpha);
    cache.store(name, input, write_face(*face, width, height, alpha));
  }

  // The atlas is white with the coverage in alpha: only the coverage is uploaded (a quarter
  // of the full pixels' size), and once the GPU holds it ours is freed; it is read back
  // from the bake cache (or baked again) if anything asks.
  auto again = [path = path_, pixel_size, name, input, width,
                height]() -> std::shared_ptr<const std::vector<unsigned char>> {
    FontFace f;
    f.pixel_size = pixel_size;
    int w = 0, h = 0;
    std::vector<unsigned char> a;
    auto bytes = BakeCache::instance().find(name, input);
    if (!bytes || !read_face(*bytes, f, w, h, a)) {
      const std::shared_ptr<Font> font = Font::load(path);
      if (!font) return nullptr;
      font->bake(f, w, h, a);
    }
    if (w != width || h != height) return nullptr;
    return std::make_shared<const std::vector<unsigned char>>(std::move(a));
  };
  face->atlas = Texture::white_with_coverage(width, height, std::make_shared<const std::vector<unsigned char>>(std::move(alpha)),
                                             path_ + "@" + std::to_string(pixel_size), std::move(again));
  faces_.push_back(std::move(face));
  return *faces_.back();
}

const FontFace& Font::metrics() {
  if (metrics_) return *metrics_;
  auto m = std::make_unique<FontFace>();
  m->pixel_size = kMetricsSize;
  const stbtt_fontinfo& info = impl_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(kMetricsSize));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  m->ascent = static_cast<float>(asc) * scale;
  m->descent = static_cast<float>(-desc) * scale;
  m->line_height = static_cast<float>(asc - desc + gap) * scale;
  // The code points a baked face holds; one the font lacks measures as '?', as it draws
  // (and a font without '?' draws its missing-glyph box there).
  auto measured = [&](uint32_t cp) {
    Glyph g;
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (glyph || cp == '?') {
      int advance = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
      g.advance = static_cast<float>(advance) * scale;
    }
    return g;
  };
  m->latin.resize(256);
  for (uint32_t cp = 32; cp < 127; ++cp) m->latin[cp] = measured(cp);
  for (uint32_t cp = 160; cp < 256; ++cp) m->latin[cp] = measured(cp);
  m->latin['\t'] = m->latin[' '];
  for (uint32_t cp : kExtraCodepoints) m->extra.emplace_back(cp, measured(cp));
  std::sort(m->extra.begin(), m->extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  metrics_ = std::move(m);
  return *metrics_;
}

void Font::bake(FontFace& face_out, int& width_out, int& height_out, std::vector<unsigned char>& alpha_out) const {
  FontFace* face = &face_out;
  const int pixel_size = face->pixel_size;
  const stbtt_fontinfo& info = impl_->info;
  float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixel_size));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  face->ascent = static_cast<float>(asc) * scale;
  face->descent = static_cast<float>(-desc) * scale;
  face->line_height = static_cast<float>(asc - desc + gap) * scale;

  // Small sizes get horizontal oversampling for crisper strokes.
  const unsigned int over = pixel_size <= 40 ? 2 : 1;
  std::vector<stbtt_packedchar> ascii(95), latin1(96), extra(std::size(kExtraCodepoints));
  std::vector<int> extra_cps(kExtraCodepoints, kExtraCodepoints + std::size(kExtraCodepoints));
  stbtt_pack_range ranges[3] = {};
  ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(pixel_size));
  ranges[0].first_unicode_codepoint_in_range = 32;
  ranges[0].num_chars = 95;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1] = ranges[0];
  ranges[1].first_unicode_codepoint_in_range = 160;
  ranges[1].num_chars = 96;
  ranges[1].chardata_for_range = latin1.data();
  ranges[2] = ranges[0];
  ranges[2].first_unicode_codepoint_in_range = 0;
  ranges[2].array_of_unicode_codepoints = extra_cps.data();
  ranges[2].num_chars = static_cast<int>(extra_cps.size());
  ranges[2].chardata_for_range = extra.data();

  // The glyphs' boxes are measured once and only their packing is tried on growing atlases
  // (128 x 128, 256 x 128, 256 x 256, ...); they are rasterised once, into the first atlas
  // that holds them all.
  int width = 128, height = 128;
  std::vector<unsigned char> alpha;
  std::vector<stbrp_rect> rects;
  for (;; width == height ? width *= 2 : height *= 2) {
    alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pc, over, 1);
    if (rects.empty()) {
      size_t count = 0;
      for (const auto& r : ranges) count += static_cast<size_t>(r.num_chars);
      rects.resize(count);
      stbtt_PackFontRangesGatherRects(&pc, &info, ranges, 3, rects.data());
    } else {
      for (auto& r : rects) r.was_packed = 0;
    }
    stbtt_PackFontRangesPackRects(&pc, rects.data(), static_cast<int>(rects.size()));
    bool all = true;
    for (const auto& r : rects) all = all && r.was_packed;
    if (all || height >= 4096) {
      stbtt_PackFontRangesRenderIntoRects(&pc, &info, ranges, 3, rects.data());
      stbtt_PackEnd(&pc);
      break;
    }
    stbtt_PackEnd(&pc);
  }

  auto make = [&](const std::vector<stbtt_packedchar>& chars, int index) {
    stbtt_aligned_quad q;
    float x = 0, y = 0;
    stbtt_GetPackedQuad(chars.data(), width, height, index, &x, &y, &q, 0);
    Glyph g;
    g.x0 = q.x0;
    g.x1 = q.x1;
    g.y0 = -q.y1;
    g.y1 = -q.y0;
    g.uv = Rect(q.s0, 1.0f - q.t1, q.s1 - q.s0, q.t1 - q.t0);
    g.advance = chars[static_cast<size_t>(index)].xadvance;
    return g;
  };
  face->latin.resize(256);
  for (int i = 0; i < 95; ++i) face->latin[static_cast<size_t>(32 + i)] = make(ascii, i);
  for (int i = 0; i < 96; ++i) face->latin[static_cast<size_t>(160 + i)] = make(latin1, i);
  for (size_t i = 0; i < extra_cps.size(); ++i)
    face->extra.emplace_back(static_cast<uint32_t>(extra_cps[i]), make(extra, static_cast<int>(i)));
  std::sort(face->extra.begin(), face->extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Tabs and no-break spaces advance like a space.
  face->latin['\t'] = face->latin[' '];
  width_out = width;
  height_out = height;
  alpha_out = std::move(alpha);
}

// The caller must make sure i is below s.size(), as the first byte is read unchecked. i moves by
// at least one, so a decoding loop cannot stall.
uint32_t next_codepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F,
  // so cp goes 0x2, 0x82, 0x20AC.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it and a valid
    // character after a cut-off one survives.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace engine::ui
