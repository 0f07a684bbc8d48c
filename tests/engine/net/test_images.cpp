/*
 * Draws a picture of four colours and encodes it into a string through stb_image_write, or puts
 * together a PNG by hand that declares a given size without carrying its pixels. Both encoders
 * pass their output string as the context of the append callback.
 */
#include "test_images.h"

#include <stb_image_write.h>

namespace net_test {
namespace {
// The writer may deliver one picture in several pieces, so each is added to the end of the string
// behind context.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
void put_be32(std::string& s, uint32_t v) {
  // PNG stores numbers with the highest byte first: 4000 becomes 00 00 0F A0.
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}
void chunk(std::string& s, const char* type, const std::string& data) {
  // The length covers the data alone, not the type, so an empty chunk has length 0.
  put_be32(s, static_cast<uint32_t>(data.size()));
  s += type;
  s += data;
  put_be32(s, 0);  // the CRC is not what this picture is about
}
}  // namespace

engine::Image quadrants(int w, int h) {
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With an odd size the middle goes right or down: a width of 5 gives 2 columns left and 3
      // right.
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

std::string png_header_only(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put_be32(ihdr, w);
  put_be32(ihdr, h);
  // The explicit length is needed because the literal holds zero bytes, at which a plain C string
  // would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(s, "IHDR", ihdr);
  chunk(s, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  chunk(s, "IEND", "");
  return s;
}

}  // namespace net_test
