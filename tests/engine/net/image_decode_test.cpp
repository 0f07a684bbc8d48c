/*
 * Feeds decode_image pictures encoded in memory and checks either the pixels that come back or the
 * error text. The good cases compare PNG byte for byte and JPEG within a tolerance, since JPEG is
 * lossy. The bad cases start from a valid file and change a few chosen bytes, found by walking the
 * format's own segments or chunks, so that each one reaches a particular stage of decoding. Size
 * limits are tested with headers that declare far more than the file carries.
 */
#include "engine/net/image_decode.h"

#include <gtest/gtest.h>

#include "test_images.h"

using namespace engine;
using namespace engine::net;

namespace {
// The span only borrows the string. Passing a temporary works because it lives until the end of
// the full expression that calls the decoder; a span kept beyond that would dangle.
std::span<const uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Offset of the first marker FF <code> at or after `from` (the JPEG's segments are walked,
// so bytes inside a segment are never taken for a marker).
size_t find_marker(const std::string& jpeg, uint8_t code) {
  // Starts after the two-byte start marker, which has no length field.
  size_t pos = 2;
  while (pos + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[pos]) == 0xFF) {
    if (static_cast<uint8_t>(jpeg[pos + 1]) == code) return pos;
    // The big-endian length counts its own two bytes but not the marker, hence the extra 2 in the
    // step: a length of 00 43 is 67, so the next marker lies 69 bytes on.
    size_t length = (static_cast<uint8_t>(jpeg[pos + 2]) << 8) | static_cast<uint8_t>(jpeg[pos + 3]);
    pos += 2 + length;
  }
  ADD_FAILURE() << "no marker " << int{code};
  return std::string::npos;
}

// The probes sit 4 pixels in from the picture's edges, far from the colour borders at 16 where
// JPEG blurs most. The tolerance of 0.12 is about 30 steps of 255. A failed size check leaves this
// helper before any pixel is read.
void expect_quadrants(const Image& image, const char* name) {
  ASSERT_EQ(image.width, 32) << name;
  ASSERT_EQ(image.height, 32) << name;
  const struct {
    int x, y;
    Color want;
  } probes[] = {{4, 4, Color::red()}, {28, 4, Color::green()}, {4, 28, Color::blue()}, {28, 28, Color::white()}};
  for (const auto& p : probes) {
    Color got = image.pixel(p.x, p.y);
    EXPECT_NEAR(got.r, p.want.r, 0.12f) << name << " at " << p.x << "," << p.y;
    EXPECT_NEAR(got.g, p.want.g, 0.12f) << name << " at " << p.x << "," << p.y;
    EXPECT_NEAR(got.b, p.want.b, 0.12f) << name << " at " << p.x << "," << p.y;
    EXPECT_EQ(got.a, 1.0f) << name;
  }
}
}  // namespace

// The unequal sides would expose swapped dimensions, and the one pixel with four different channel
// values would expose a changed channel order, a lost alpha or flipped rows.
TEST(ImageDecode, DecodesPngExactlyWithRowsFromTheTop) {
  Image original = net_test::quadrants(6, 4);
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
  EXPECT_GT(image->pixel(4, 4).r, 0.85f);   // red, top-left
  EXPECT_GT(image->pixel(28, 28).g, 0.85f);  // white, bottom-right
  EXPECT_EQ(sniff_image_format(bytes(net_test::encode_jpeg(net_test::quadrants(8, 8)))), ImageFormat::Jpeg);
}

TEST(ImageDecode, DecodesWhatJpegEncodersWrite) {
  const Image picture = net_test::quadrants(32, 32);
  net_test::JpegEncoding progressive, arithmetic, cmyk;
  progressive.progressive = true;
  arithmetic.arithmetic = true;
  cmyk.cmyk = true;
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"baseline", net_test::encode_jpeg_lib(picture, {})},
      {"progressive", net_test::encode_jpeg_lib(picture, progressive)},
      {"arithmetic", net_test::encode_jpeg_lib(picture, arithmetic)},
      {"adobe cmyk", net_test::encode_jpeg_lib(picture, cmyk)},
      {"padded after the end marker", net_test::encode_jpeg(picture) + std::string(100, '\0')},
  };
  for (const auto& c : cases) {
    std::string error;
    auto image = decode_image(bytes(c.data), error);
    ASSERT_TRUE(image) << c.name << ": " << error;
    expect_quadrants(*image, c.name);
  }

  // Kept out of the table because expect_quadrants wants colours. The encoder's weights turn pure
  // blue into 255 * 29 >> 8 = 28, about 0.11, while white stays at 255.
  net_test::JpegEncoding grey;
  grey.grey = true;
  std::string error;
  auto image = decode_image(bytes(net_test::encode_jpeg_lib(picture, grey)), error);
  ASSERT_TRUE(image) << error;
  Color white = image->pixel(28, 28), blue = image->pixel(4, 28);
  EXPECT_GT(white.r, 0.9f);
  EXPECT_EQ(blue.r, blue.b);  // grey: the channels agree
  EXPECT_LT(blue.r, 0.3f);
}

TEST(ImageDecode, ProgressiveJpegWithEndlessScansIsRefused) {
  // Every scan is a pass over the whole picture: a small file could keep a worker busy for
  // minutes with a few thousand of them.
  net_test::JpegEncoding many;
  // The scan script in encode_jpeg_lib names component 0 only, so it needs a grey picture. The
  // file is valid, so the refusal has to come from the number of scans, which the message check
  // confirms.
  many.one_scan_per_coefficient = true;
  many.grey = true;
  std::string error;
  EXPECT_FALSE(decode_image(bytes(net_test::encode_jpeg_lib(net_test::quadrants(32, 32), many)), error));
  EXPECT_NE(error.find("scans"), std::string::npos) << error;
}

TEST(ImageDecode, DamagedHuffmanDataIsAnError) {
  const std::string jpeg = net_test::encode_jpeg(net_test::quadrants(32, 32));
  const size_t dht = find_marker(jpeg, 0xC4), sos = find_marker(jpeg, 0xDA);
  // The scan header's length leads to the first byte of compressed data: marker, then the length
  // field and what it counts.
  const size_t entropy = sos + 2 + ((static_cast<uint8_t>(jpeg[sos + 2]) << 8) | static_cast<uint8_t>(jpeg[sos + 3]));

  // The first table's code counts (16 bytes after the class/id byte).
  std::string oversubscribed = jpeg;  // three codes of one bit cannot exist
  // Offset 5 skips the marker (2), the length (2) and the class/id byte (1). One bit can only tell
  // two codes apart, so a count of 3 is impossible.
  oversubscribed[dht + 5] = 3;
  std::string too_many_codes = jpeg;  // counts adding up past 256
  // Sixteen counts of 127 add up to 2032.
  for (int i = 0; i < 16; ++i) too_many_codes[dht + 5 + i] = '\x7F';
  std::string undefined_table = jpeg;  // the scan names AC table 3, never defined
  // Offset 6 skips the marker (2), the length (2), the component count (1) and the first
  // component's id (1). The byte holds the DC table in its high half and the AC table in its low
  // half, so both become 3.
  undefined_table[sos + 6] = '\x33';
  std::string all_ones = jpeg;  // sixteen 1 bits are no code of any table
  // Within scan data FF must be followed by 00 to count as a data byte; otherwise it would read as
  // a marker and end the scan early. The bound leaves the end marker in place.
  for (size_t i = entropy; i + 2 < jpeg.size() - 2; i += 2) {
    all_ones[i] = '\xFF';
    all_ones[i + 1] = '\0';
  }

  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"table segment cut off by the end marker", std::string("\xFF\xD8\xFF\xC4\xFF\xD9\x01\xFF\xD9", 9)},
      {"oversubscribed code lengths", oversubscribed},
      {"more than 256 codes", too_many_codes},
      {"scan names an undefined table", undefined_table},
      {"entropy data that is no code", all_ones},
      {"cut inside the scan", jpeg.substr(0, entropy + 40)},
      {"cut before the end marker", jpeg.substr(0, jpeg.size() - 2)},
      {"headers only", jpeg.substr(0, entropy)},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_image(bytes(c.data), error)) << c.name;
    EXPECT_NE(error.find("JPEG"), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ImageDecode, DamagedOrForeignDataIsAnError) {
  const std::string png = net_test::encode_png(net_test::quadrants(16, 16));
  const std::string jpeg = net_test::encode_jpeg(net_test::quadrants(16, 16));
  std::string garbled = jpeg;
  // The first four bytes and the last two survive, so the data still begins and ends like a JPEG
  // and the damage lies in between.
  for (size_t i = 4; i < garbled.size() - 2; ++i) garbled[i] = static_cast<char>(i * 31);
  std::string png_bad_zlib = png;
  size_t idat = png_bad_zlib.find("IDAT");
  // Overwrites the first ten bytes of compressed data, just after the chunk type. The stored CRC
  // no longer matches, so the table also holds a copy with its checksums redone, to get past that
  // check.
  for (size_t i = idat + 4; i < idat + 14; ++i) png_bad_zlib[i] = '\xFF';
  std::string png_short_data = png;  // IDAT shortened by half, its length and CRC agreeing
  {
    // A chunk's four-byte length stands directly before its type.
    size_t at = idat - 4;
    uint32_t length = (uint32_t{static_cast<uint8_t>(png[at])} << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
                      (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    uint32_t kept = length / 2;
    // Removes the tail of the data but leaves the chunk's CRC field, which follows it.
    png_short_data.erase(idat + 4 + kept, length - kept);
    for (int i = 0; i < 4; ++i) png_short_data[at + i] = static_cast<char>((kept >> (24 - 8 * i)) & 0xFF);
    // The new length must be written first, because fix_png_crcs uses it to find each chunk's end
    // and CRC.
    png_short_data = net_test::fix_png_crcs(png_short_data);
  }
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
      {"png bad data, checksums right", net_test::fix_png_crcs(png_bad_zlib)},
      {"png with half its pixel data, checksums right", png_short_data},
      {"png without pixels", net_test::png_header_only(4, 4)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_image(bytes(c.data), error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(ImageDecode, DeclaredSizeIsCheckedBeforeDecoding) {
  // A few bytes that claim a picture of gigabytes.
  std::string error;
  // At four bytes a pixel this is 400 MB; the next one, 14.4 GB, does not even fit in 32 bits. The
  // 4000 x 4000 picture needs 64 MB and fails for its absent pixels instead.
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(10000, 10000)), error));
  EXPECT_NE(error.find("exceeds the limit"), std::string::npos) << error;
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(60000, 60000)), error));
  EXPECT_FALSE(decode_image(bytes(net_test::png_header_only(4000, 4000)), error));  // within limits, no pixels

  ImageLimits small;
  small.max_side = 8;
  // One side over the limit is enough: 16 is refused although the height is 4, while 8 x 8 lies
  // exactly on the limit and passes.
  EXPECT_FALSE(decode_image(bytes(net_test::encode_png(net_test::quadrants(16, 4))), error, small));
  EXPECT_TRUE(decode_image(bytes(net_test::encode_png(net_test::quadrants(8, 8))), error, small)) << error;
}
