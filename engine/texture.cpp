/*
 * Converts colours to and from stored RGBA bytes, and lets a texture drop its pixels and make them
 * again on demand. A texture with a source may hold just its size; image() then calls the source
 * and keeps the result until release_pixels() frees it. Coverage textures add a second, smaller
 * form that is refilled in the same lazy way. Replacing or editing the pixels cuts both sources
 * off and raises the version.
 */
#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::atomic<uint32_t> g_next_texture_id{1};
// Adding 0.5 before the cast rounds to nearest instead of down: 0.5 gives 127.5, then 128.
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h) {
  const size_t n = static_cast<size_t>(std::max(0, w * h)) * 4;
  const uint8_t px[4] = {to_byte(fill.r), to_byte(fill.g), to_byte(fill.b), to_byte(fill.a)};
  if (px[0] == px[1] && px[1] == px[2] && px[2] == px[3]) {
    rgba.assign(n, px[0]);  // clear, black or white: one byte value throughout
    return;
  }
  rgba.resize(n);
  for (size_t i = 0; i < n; i += 4) std::memcpy(&rgba[i], px, 4);
}

void Image::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Rows are stored one after another, four bytes a pixel: in an image 4 wide, (1, 2) starts at
  // byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgba[i] = to_byte(c.r);
  rgba[i + 1] = to_byte(c.g);
  rgba[i + 2] = to_byte(c.b);
  rgba[i + 3] = to_byte(c.a);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Texture::Texture(Image image, std::string name)
    : id_(g_next_texture_id.fetch_add(1)), name_(std::move(name)), image_(std::move(image)) {}

std::shared_ptr<Texture> Texture::on_demand(int width, int height, std::function<Image()> source, std::string name) {
  Image size_only;
  size_only.width = width;
  size_only.height = height;
  auto t = std::make_shared<Texture>(std::move(size_only), std::move(name));
  t->set_pixel_source(std::move(source));
  return t;
}

std::shared_ptr<Texture> Texture::white_with_coverage(int width, int height,
                                                      std::shared_ptr<const std::vector<uint8_t>> coverage,
                                                      std::string name, CoverageSource again) {
  const size_t n = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
  // Missing or wrongly sized coverage becomes all zeros, a fully transparent picture.
  if (!coverage || coverage->size() != n) coverage = std::make_shared<const std::vector<uint8_t>>(n, uint8_t{0});
  // The full pixels come from the coverage held, or, once it was freed, made again.
  auto expand = [held = std::weak_ptr<const std::vector<uint8_t>>(coverage), again, width, height, n] {
    // The texture stores this closure, so a strong pointer here would keep the coverage alive
    // after release_pixels() resets it.
    auto c = held.lock();
    if (!c && again) c = again();
    if (!c || c->size() != n) return Image();
    Image img(width, height, Color(1, 1, 1, 0));
    for (size_t i = 0; i < n; ++i) img.rgba[i * 4 + 3] = (*c)[i];
    return img;
  };
  auto t = on_demand(width, height, std::move(expand), std::move(name));
  // Set after on_demand(), whose set_pixel_source() call clears both coverage fields.
  t->coverage_ = std::move(coverage);
  t->coverage_source_ = std::move(again);
  t->format = TextureFormat::WhiteAlpha;
  return t;
}

const std::vector<uint8_t>* Texture::coverage() const {
  if (!source_) return nullptr;
  if (!coverage_ && coverage_source_) {
    auto c = coverage_source_();
    const size_t n = static_cast<size_t>(std::max(0, image_.width)) * static_cast<size_t>(std::max(0, image_.height));
    if (c && c->size() == n) coverage_ = std::move(c);
  }
  return coverage_.get();
}

void Texture::set_image(Image image) {
  image_ = std::move(image);
  source_ = nullptr;
  coverage_ = nullptr;
  coverage_source_ = nullptr;
  ++version_;
}

const Image& Texture::image() const {
  if (source_ && image_.rgba.empty() && !image_.empty()) {
    Image again = source_();
    // A result of another size is dropped; the pixels stay empty and the next call tries again.
    if (again.width == image_.width && again.height == image_.height) image_.rgba = std::move(again.rgba);
  }
  return image_;
}

Image& Texture::edit() {
  // Must run before the source is cleared, or released pixels could no longer be made.
  image();
  source_ = nullptr;  // edited pixels are no longer what the source makes
  coverage_ = nullptr;
  coverage_source_ = nullptr;
  ++version_;
  return image_;
}

void Texture::release_pixels() {
  if (!source_) return;
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(image_.rgba);
  // Coverage that nothing can make again is kept, since the full pixels are expanded from it.
  if (coverage_source_) coverage_.reset();
}

std::shared_ptr<Sprite> Sprite::whole(TexturePtr texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  // Reads the size before the pointer is moved from below.
  s->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  s->texture = std::move(texture);
  s->name = std::move(name);
  return s;
}

}  // namespace engine
