#pragma once
// Pictures in memory: decoded downloads, generated art, the font atlas and screenshots.
// The renderer uploads a texture when it first draws it and again after its version changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// RGBA, 8 bits a channel, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h, Color fill = Color::white());
  bool empty() const { return width <= 0 || height <= 0; }
  void set_pixel(int x, int y, Color c);
  Color pixel(int x, int y) const;
};

// Trilinear: mipmapped, and anisotropic where the device offers it (surfaces seen at a
// grazing angle, such as the ground, stay sharp without shimmering).
enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Clamp, Repeat };
// How the GPU holds a texture: all four channels, or, for a picture white throughout
// (a text atlas), only its alpha, in a quarter of the memory; it draws the same.
enum class TextureFormat { Rgba, WhiteAlpha };

class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  // A texture whose pixels are made by `source` when first needed (drawn, or asked for).
  static std::shared_ptr<Texture> on_demand(int width, int height, std::function<Image()> source,
                                            std::string name = {});
  // A white picture known by its coverage alone (a text atlas): one byte a pixel, rows from
  // the top. It is held and uploaded as that coverage (WhiteAlpha); the full pixels are
  // made only if something asks for image().
  // With `again`, which makes the same coverage when called, the coverage too is freed
  // once the GPU holds it and made again if anything asks.
  using CoverageSource = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
  static std::shared_ptr<Texture> white_with_coverage(int width, int height,
                                                      std::shared_ptr<const std::vector<uint8_t>> coverage,
                                                      std::string name = {}, CoverageSource again = {});
  // The coverage a WhiteAlpha texture can be uploaded from without its full pixels: the
  // one it was made with, while its pixels are unedited; else null.
  const std::vector<uint8_t>* coverage() const;
  uint32_t id() const { return id_; }           // unique for the program's life
  uint32_t version() const { return version_; }  // changes with the pixels
  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const;  // makes the pixels again if they were released
  void set_image(Image image);
  Image& edit();  // write pixels in place, then draw

  // Pixels that can be made again (read back from the bake cache, drawn again): the
  // renderer frees this texture's copy once the GPU holds its own, and image() makes it
  // again when anything asks. The source must give the same size every time.
  void set_pixel_source(std::function<Image()> source) {
    source_ = std::move(source);
    coverage_ = nullptr;  // the new source is what the pixels are now
    coverage_source_ = nullptr;
  }
  bool releasable() const { return static_cast<bool>(source_); }
  void release_pixels();  // keeps the size; nothing without a source
  bool has_pixels() const { return !image_.rgba.empty(); }

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFormat format = TextureFormat::Rgba;

 private:
  uint32_t id_;
  uint32_t version_ = 1;
  std::string name_;
  mutable Image image_;
  std::function<Image()> source_;
  mutable std::shared_ptr<const std::vector<uint8_t>> coverage_;
  CoverageSource coverage_source_;
};

using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture in pixels (x, y from the texture's lower-left corner) with a pivot
// in [0, 1] of the region.
struct Sprite {
  TexturePtr texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 100.0f;
  std::string name;

  static std::shared_ptr<Sprite> whole(TexturePtr texture, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
