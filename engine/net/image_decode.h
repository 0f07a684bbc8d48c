#pragma once
// Decoding downloaded pictures. Only PNG and JPEG are accepted, the declared size is
// checked before any pixel is allocated, and a damaged file is an error, never a picture
// with garbage in it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/texture.h"

namespace engine::net {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageLimits {
  int max_side = 8192;                  // pixels, each way
  int64_t max_pixels = 4096LL * 4096;  // 64 MiB of RGBA
};

ImageFormat sniff_image_format(std::span<const uint8_t> bytes);

// RGBA, rows from the top. On failure returns nothing and says why in `error`.
std::optional<Image> decode_image(std::span<const uint8_t> bytes, std::string& error,
                                  const ImageLimits& limits = {});

}  // namespace engine::net
