#pragma once
// Pictures made in the test: encoded with stb_image_write or libjpeg-turbo, or damaged by hand.
#include <cstdint>
#include <string>

#include "engine/texture.h"

namespace net_test {

// A w x h picture in four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
engine::Image quadrants(int w, int h);
std::string encode_png(const engine::Image& image);
std::string encode_jpeg(const engine::Image& image, int quality = 95);

// What libjpeg's own encoder can write and stb's cannot.
struct JpegEncoding {
  bool progressive = false;
  // Progressive with every AC coefficient in a scan of its own, sent in two halves:
  // 128 scans for a grey picture, a valid file that costs a pass over the picture a scan.
  bool one_scan_per_coefficient = false;
  bool grey = false;
  bool cmyk = false;  // Adobe (inverted) CMYK, as Photoshop writes it
  bool arithmetic = false;
};
std::string encode_jpeg_lib(const engine::Image& image, const JpegEncoding& how, int quality = 90);
// A PNG whose header declares w x h but that carries no real pixels (valid checksums).
std::string png_header_only(uint32_t w, uint32_t h);
// Rewrites the CRC of every chunk, so a damaged chunk passes the checksum and reaches the decoder.
std::string fix_png_crcs(std::string png);

}  // namespace net_test
