#pragma once
// The two decoders behind decode_image, for the module's own use. Each checks the declared
// size against the limits before it allocates pixels and returns nothing, with the reason in
// `error`, for anything short of a whole, valid picture.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/net/image_decode.h"

namespace engine::net {

std::optional<Image> decode_png(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits);
std::optional<Image> decode_jpeg(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits);

// "picture of WxH exceeds the limit ..." when w x h is outside the limits, else empty.
std::string size_fault(int64_t width, int64_t height, const ImageLimits& limits);

}  // namespace engine::net
