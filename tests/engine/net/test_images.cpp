/*
 * Produces the test pictures in memory, as strings of encoded bytes. Plain PNG and JPEG go through
 * stb's writers, which hand their output to a callback, while the JPEG variants go through libjpeg
 * with a scan script or colour space chosen by flags. A few big-endian and CRC helpers build PNG
 * chunks by hand and repair their checksums after a test has altered them.
 */
#include "test_images.h"

#include <stb_image_write.h>

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

namespace net_test {
namespace {
// The writer may deliver its output in several pieces, so each is added to the end. The explicit
// size keeps zero bytes.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
// Most significant byte first, as PNG stores integers: 300 becomes 00 00 01 2C.
void put_be32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}
uint32_t crc32(const char* data, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint8_t>(data[i]);
    // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial is
    // mixed in only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
void chunk(std::string& s, const char* type, const std::string& data) {
  put_be32(s, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because a chunk's CRC covers its type and data but not its
  // length.
  size_t start = s.size();
  s += type;
  s += data;
  put_be32(s, crc32(&s[start], s.size() - start));
}
uint32_t be32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}
}  // namespace

engine::Image quadrants(int w, int h) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With an odd size the extra column or row goes right or down: at width 5 the right half
      // starts at x = 2.
      bool right = x >= w / 2, bottom = y >= h / 2;
      engine::Color c = !bottom ? (right ? engine::Color::green() : engine::Color::red())
                                : (right ? engine::Color::white() : engine::Color::blue());
      image.set_pixel(x, y, c);
    }
  return image;
}

std::string encode_png(const engine::Image& image) {
  std::string out;
  stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

std::string encode_jpeg(const engine::Image& image, int quality) {
  std::string out;
  stbi_write_jpg_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), quality);
  return out;
}

std::string encode_jpeg_lib(const engine::Image& image, const JpegEncoding& how, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);  // the default error exit ends the test program: fine for our own pictures
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  // Given a null buffer, libjpeg allocates one and grows it as needed; the caller must release it
  // with free.
  jpeg_mem_dest(&cinfo, &out, &out_size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  const int channels = how.grey ? 1 : how.cmyk ? 4 : 3;
  cinfo.input_components = channels;
  cinfo.in_color_space = how.grey ? JCS_GRAYSCALE : how.cmyk ? JCS_CMYK : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before, and they reset the other
  // settings, so quality, arithmetic coding and scans come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.arith_code = how.arithmetic ? TRUE : FALSE;
  // Declared outside the branch because cinfo keeps only a pointer to the entries, which must live
  // until compression ends.
  std::vector<jpeg_scan_info> scans;
  if (how.one_scan_per_coefficient) {
    // DC first without its lowest bit, then that bit alone; the loops do the same for each of the
    // 63 AC coefficients, giving 2 + 63 + 63 = 128 scans.
    scans.push_back({1, {0}, 0, 0, 0, 1});
    scans.push_back({1, {0}, 0, 0, 1, 0});
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 0, 1});
    for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, 1, 0});
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
  } else if (how.progressive) {
    jpeg_simple_progression(&cinfo);
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(image.width) * channels);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = &image.rgba[static_cast<size_t>(cinfo.next_scanline) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = src + x * 4;
      if (how.grey) {
        // The weights add up to 256, so white stays exactly 255 after the shift.
        row[x] = static_cast<uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
      } else if (how.cmyk) {
        // Ink = what is missing from white, stored inverted: the value is 255 - ink.
        row[x * 4 + 0] = p[0];
        row[x * 4 + 1] = p[1];
        row[x * 4 + 2] = p[2];
        // Inverted, 255 means no black ink, so the other three channels alone carry the colour.
        row[x * 4 + 3] = 255;
      } else {
        for (int c = 0; c < 3; ++c) row[x * 3 + c] = p[c];
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The pointer and size are final only after jpeg_finish_compress; the bytes are copied before
  // the buffer is freed.
  std::string bytes(reinterpret_cast<const char*>(out), out_size);
  std::free(out);
  return bytes;
}

std::string fix_png_crcs(std::string png) {
  // Starts after the 8-byte signature. Each chunk adds 12 bytes to its data: length, type and CRC.
  for (size_t pos = 8; pos + 12 <= png.size();) {
    uint32_t length = be32(png, pos);
    // Stops at a chunk that claims more than the file holds. The loop condition keeps the
    // subtraction from wrapping.
    if (length > png.size() - pos - 12) break;
    uint32_t crc = crc32(&png[pos + 4], length + 4);
    for (int i = 0; i < 4; ++i) png[pos + 8 + length + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    pos += 12 + length;
  }
  return png;
}

std::string png_header_only(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put_be32(ihdr, w);
  put_be32(ihdr, h);
  // The explicit length here, and for the IDAT data below, keeps the zero bytes at which a plain
  // literal would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(s, "IHDR", ihdr);
  chunk(s, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  chunk(s, "IEND", "");
  return s;
}

}  // namespace net_test
