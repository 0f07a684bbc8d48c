/*
 * Picks a decoder from the leading bytes alone, then passes on its picture or its error. Both
 * decoders call back into size_fault once they have read the header.
 */
#include "engine/net/image_decode.h"

#include <cstring>

#include "engine/net/picture_decoders.h"

namespace engine::net {
namespace {
constexpr uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}  // namespace

std::string size_fault(int64_t w, int64_t h, const ImageLimits& limits) {
  // Sides are tested before the product, which 64-bit operands keep from overflowing. By default
  // 8192x2048 just passes and 8192x2049 fails on area.
  if (w > 0 && h > 0 && w <= limits.max_side && h <= limits.max_side && w * h <= limits.max_pixels) return {};
  return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the limit of " +
         std::to_string(limits.max_side) + " pixels a side / " + std::to_string(limits.max_pixels) + " pixels";
}

ImageFormat sniff_image_format(std::span<const uint8_t> b) {
  // The length test comes first so that short or empty input is never read past its end and falls
  // through to Unknown.
  if (b.size() >= 8 && std::memcmp(b.data(), kPngMagic, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<Image> decode_image(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  switch (sniff_image_format(bytes)) {
    case ImageFormat::Png:
      return decode_png(bytes, error, limits);
    case ImageFormat::Jpeg:
      return decode_jpeg(bytes, error, limits);
    case ImageFormat::Unknown:
      break;
  }
  error = "not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)";
  return std::nullopt;
}

}  // namespace engine::net
