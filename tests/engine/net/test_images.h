#pragma once
// Pictures made in the test: encoded with stb_image_write, or damaged by hand.
#include <cstdint>
#include <string>

#include "engine/texture.h"

namespace net_test {

// A w x h picture in four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
engine::Image quadrants(int w, int h);
std::string encode_png(const engine::Image& image);
std::string encode_jpeg(const engine::Image& image, int quality = 95);
// A PNG whose header declares w x h but that carries no real pixels.
std::string png_header_only(uint32_t w, uint32_t h);

}  // namespace net_test
