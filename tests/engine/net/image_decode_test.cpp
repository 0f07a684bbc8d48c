/*
 * Checks that decode_image turns PNG and JPEG bytes into an Image, and answers damaged, foreign or
 * oversized input with no image and an error text. The net_test helpers draw and encode the
 * pictures, and bytes() presents the resulting strings as spans.
 */
#include "engine/net/image_decode.h"

#include <gtest/gtest.h>

#include "test_images.h"

using namespace engine;
using namespace engine::net;

namespace {
// The span borrows the string's storage. A temporary string passed within a call lives until the
// end of the full expression, long enough for the decoder to read it.
std::span<const uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
}  // namespace

TEST(ImageDecode, DecodesPngExactlyWithRowsFromTheTop) {
  Image original = net_test::quadrants(6, 4);
  // Four different channel values in one corner make swapped channels, lost alpha or flipped rows
  // show up in the exact comparison.
  original.set_pixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.8f));
  std::string error;
  auto image = decode_image(bytes(net_test::encode_png(original)), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 6);
  EXPECT_EQ(image->height, 4);
  EXPECT_EQ(image->rgba, original.rgba);
}

TEST(ImageDecode, DecodesJpeg) {
  std::string error;
  auto image = decode_image(bytes(net_test::encode_jpeg(net_test::quadrants(32, 32))), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 32);
  // JPEG is lossy, so the colours are compared with a bound, at points well inside the 16 x 16
  // quadrants.
  EXPECT_GT(image->pixel(4, 4).r, 0.85f);   // red, top-left
  EXPECT_GT(image->pixel(28, 28).g, 0.85f);  // white, bottom-right
  EXPECT_EQ(sniff_image_format(bytes(net_test::encode_jpeg(net_test::quadrants(8, 8)))), ImageFormat::Jpeg);
}

TEST(ImageDecode, DamagedOrForeignDataIsAnError) {
  const std::string png = net_test::encode_png(net_test::quadrants(16, 16));
  const std::string jpeg = net_test::encode_jpeg(net_test::quadrants(16, 16));
  std::string garbled = jpeg;
  // The first four and last two bytes stay, so the data still starts and ends like a JPEG and only
  // its inside is broken.
  for (size_t i = 4; i < garbled.size() - 2; ++i) garbled[i] = static_cast<char>(i * 31);
  std::string png_bad_zlib = png;
  size_t idat = png_bad_zlib.find("IDAT");
  // Skips the four letters of the chunk type and overwrites the first ten bytes of compressed
  // data; the chunk length stays right.
  for (size_t i = idat + 4; i < idat + 14; ++i) png_bad_zlib[i] = '\xFF';
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text", "com.example,Game"},
      {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
      {"jpeg magic only", "\xFF\xD8\xFF"},
      {"jpeg truncated", jpeg.substr(0, jpeg.size() / 2)},
      {"jpeg garbled", garbled},
      {"png magic only", png.substr(0, 8)},
      {"png truncated", png.substr(0, png.size() - 20)},
      {"png bad data", png_bad_zlib},
      {"png without pixels", net_test::png_header_only(4, 4)},
  };
  for (const Case& c : cases) {
    // A new string for each case, so an earlier message cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(decode_image(bytes(c.data), error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(ImageDecode, DeclaredSizeIsCheckedBeforeDecoding) {
  // A few bytes that claim a picture of gigabytes.
  std::string error;
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(10000, 10000)), error));
  EXPECT_NE(error.find("exceeds the limit"), std::string::npos) << error;
  // At four bytes per pixel this is 14.4 billion bytes, more than 32 bits can hold.
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(60000, 60000)), error));
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(4000, 4000)), error));  // within limits, no pixels

  ImageLimits small;
  small.max_side = 8;
  // The limit is per side: 16 x 4 has few pixels but is too wide, while 8 x 8 just meets the limit
  // and passes.
  EXPECT_FALSE(decode_image(bytes(net_test::encode_png(net_test::quadrants(16, 4))), error, small));
  EXPECT_TRUE(decode_image(bytes(net_test::encode_png(net_test::quadrants(8, 8))), error, small)) << error;
}
