// PNG through libpng's simplified reader, which keeps its own error recovery inside the
// library: a fault comes back as a failed call with a message, never a longjmp through us.
#include <png.h>

#include <memory>

#include "engine/net/picture_decoders.h"

namespace engine::net {
namespace {

struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

std::optional<Image> decode_png(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    error = std::string("unreadable PNG header: ") + png.image.message;
    return std::nullopt;
  }
  if (std::string fault = size_fault(png.image.width, png.image.height, limits); !fault.empty()) {
    error = std::move(fault);
    return std::nullopt;
  }
  png.image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(png.image.width);
  out.height = static_cast<int>(png.image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png.image));
  // Warnings (a damaged ancillary chunk, an odd colour profile) leave the pixels whole;
  // only an error means the picture is incomplete.
  if (!png_image_finish_read(&png.image, nullptr, out.rgba.data(), 0, nullptr) ||
      (png.image.warning_or_error & PNG_IMAGE_ERROR)) {
    error = std::string("damaged PNG: ") + png.image.message;
    return std::nullopt;
  }
  return out;
}

}  // namespace engine::net
