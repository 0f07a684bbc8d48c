/*
 * Finds the world's renderer, reads its picture into an Image and encodes that as an RGBA PNG.
 * Between frames save_screenshot does this at once; inside a frame it hands the renderer a
 * callback that writes later. Failures come back as false with a reason in `error`, except in that
 * callback, which can only log them.
 */
#include "engine/render/screenshot.h"

#include <stb_image_write.h>

#include "engine/console/console.h"
#include "engine/console/value_parser.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/world.h"

namespace engine::render {
namespace {
constexpr const char* kNoWindow = "no window: screenshots need the windowed game";
}

bool capture_frame(World& world, Image& out, std::string& error) {
  Renderer* r = find_renderer(world);
  if (!r) {
    error = kNoWindow;
    return false;
  }
  return r->capture(out, error);
}

bool write_png(const Image& image, const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "a screenshot needs a file name";
    return false;
  }
  // stb reads width * height * 4 bytes without knowing the buffer's size, so a 2x3 image must hold
  // exactly 24. Widening before multiplying keeps the product from overflowing int.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    error = "cannot write " + path + ": the image is empty or inconsistent";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool save_screenshot(World& world, const std::string& path, std::string& error) {
  Renderer* r = find_renderer(world);
  if (!r) {
    error = kNoWindow;
    return false;
  }
  // Tested before the branch below, so a call made during a frame gets this error back instead of
  // a later log line.
  if (path.empty()) {
    error = "a screenshot needs a file name";
    return false;
  }
  // Here true means only that the capture was requested. The callback copies the path because it
  // can run after this call has returned.
  if (world.in_frame()) {
    r->capture_at_end_of_frame([path](const Image& image) {
      std::string why;
      if (write_png(image, path, why))
        log_info("screenshot written to ", path);
      else
        log_error("screenshot: ", why);
    });
    return true;
  }
  Image image;
  if (!r->capture(image, error)) return false;
  return write_png(image, path, error);
}

void register_render_commands(console::Console& console) {
  console.add_command("screenshot", "screenshot FILE", [](console::CommandContext& c) {
    if (c.args.size() != 1) {
      console::Console::print_error(c.out, "usage: screenshot FILE");
      return false;
    }
    std::string path = c.args[0].front() == '"' ? console::unquote(c.args[0]) : c.args[0];
    std::string error;
    if (!save_screenshot(c.world, path, error)) {
      console::Console::print_error(c.out, error);
      return false;
    }
    c.out << path << "\n";
    return true;
  });
}

}  // namespace engine::render
