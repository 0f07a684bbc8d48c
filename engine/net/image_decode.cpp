/*
 * Turns the bytes of a PNG or JPEG into four-channel pixels, or returns nothing and puts the
 * reason in error. The tests run from cheap to costly: leading bytes, file size, completeness, the
 * dimensions in the header, and only then the decode that allocates the pixels. The completeness
 * checks rely on the format and size tests before them.
 */
#include "engine/net/image_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::net {
namespace {

constexpr uint8_t kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t read_be32(const uint8_t* p) {
  // Each byte is widened before its shift. Bytes 00 00 01 02 give 258.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// stb_image is lenient: it fills a truncated file with padding. A PNG must therefore
// carry its chunk chain intact up to IEND, and a JPEG its end-of-image marker.
bool png_complete(std::span<const uint8_t> b, std::string& error) {
  // Chunks start after the eight-byte signature. Each has a length, a type, its data and a
  // checksum: 12 bytes plus the data. The checksums are not verified here.
  size_t pos = 8;
  bool seen_data = false;
  while (pos + 12 <= b.size()) {
    uint32_t length = read_be32(&b[pos]);
    const uint8_t* type = &b[pos + 4];
    // The loop condition keeps this subtraction from going below zero, and no sum with an
    // untrusted length is formed that could wrap.
    if (length > b.size() - pos - 12) {
      error = "PNG chunk runs past the end of the file (truncated)";
      return false;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) seen_data = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!seen_data) {
        error = "PNG has no image data";
        return false;
      }
      return true;
    }
    pos += 12 + length;
  }
  error = "PNG ends before its IEND chunk (truncated)";
  return false;
}

bool jpeg_complete(std::span<const uint8_t> b, std::string& error) {
  // Some encoders pad after the marker; look back a little.
  size_t lookback = std::min<size_t>(b.size(), 4096);
  // For 10000 bytes i runs from 9999 down to 5904. Stopping at 3 leaves out the start marker; the
  // format test has ensured b is not empty.
  for (size_t i = b.size() - 1; i + lookback >= b.size() && i >= 3; --i)
    if (b[i - 1] == 0xFF && b[i] == 0xD9) return true;
  error = "JPEG has no end-of-image marker (truncated or damaged)";
  return false;
}

}  // namespace

ImageFormat sniff_image_format(std::span<const uint8_t> b) {
  if (b.size() >= 8 && std::memcmp(b.data(), kPngMagic, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<Image> decode_image(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  ImageFormat format = sniff_image_format(bytes);
  if (format == ImageFormat::Unknown) {
    error = "not a PNG or JPEG picture (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  // stb_image takes the length as an int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "picture too large to decode";
    return std::nullopt;
  }
  if (format == ImageFormat::Png ? !png_complete(bytes, error) : !jpeg_complete(bytes, error)) return std::nullopt;

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so oversized pictures are refused before their pixels are allocated.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    error = std::string("unreadable picture header: ") + stbi_failure_reason();
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > limits.max_side || h > limits.max_side ||
      static_cast<int64_t>(w) * h > limits.max_pixels) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the limit of " +
            std::to_string(limits.max_side) + " pixels a side / " + std::to_string(limits.max_pixels) + " pixels";
    return std::nullopt;
  }
  // The 4 asks for RGBA whatever the file holds. channels still reports the file's own count, so
  // the copy below must not use it.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("damaged picture: ") + stbi_failure_reason();
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine::net
