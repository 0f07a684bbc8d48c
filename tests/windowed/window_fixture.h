#pragma once
// A scene of the game in a real window, driven through the console: frames, captures of
// the drawn picture and pixel reads in window coordinates (origin bottom-left).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/frame_driver.h"
#include "engine/console/console.h"
#include "engine/game_object.h"
#include "engine/render/screenshot.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_commands.h"
#include "engine/world.h"
#include "scenes/scene_list.h"

namespace test {

// Where the pictures of a run are written, in a folder per test program.
inline std::filesystem::path window_out_dir(const std::string& folder = {}) {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  std::filesystem::path p = tmp ? tmp : std::filesystem::temp_directory_path() / "ravelin-windowed";
  if (!folder.empty()) p /= folder;
  std::filesystem::create_directories(p);
  return p;
}

class WindowTest : public ::testing::Test {
 protected:
  // `clock` decides whether game time follows the wall clock or fixed 1/60 s steps.
  explicit WindowTest(std::unique_ptr<engine::Clock> clock = std::make_unique<engine::FixedStepClock>())
      : world(std::move(clock)) {}

  engine::World world;
  std::ostringstream out;
  engine::console::Console console{world, out};
  std::unique_ptr<app::FrameDriver> driver;

  // Opens the window and loads `scene`. Without a display the program never gets here
  // (display_gate.cpp); with one, a window that cannot open is a failure, and the frames
  // and captures that follow do nothing.
  void open(const std::string& scene, int settle_frames) {
    std::string error;
    app::WindowConfig config;
    config.title = "Ravelin Strike windowed test";
    driver = app::make_window_driver(world, config, error);
    if (!driver) GTEST_FAIL() << "no window: " << error;
    console.set_frame_runner([this] { driver->run_frame(); });
    engine::ui::register_input_ui_commands(console);
    engine::render::register_render_commands(console);
    scenes::register_all(world.scenes());
    ASSERT_TRUE(world.load_scene(scene));
    frames(settle_frames);
  }

  void frames(int n) {
    for (int i = 0; i < n && driver; ++i) driver->run_frame();
  }
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
  engine::Image capture() {
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::render::capture_frame(world, img, error)) << error;
    return img;
  }
  static void save(const engine::Image& img, const std::filesystem::path& path) {
    std::string error;
    EXPECT_TRUE(engine::render::write_png(img, path.string(), error)) << error;
  }
  static engine::Color at(const engine::Image& img, engine::Vec2 p) {
    return img.pixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  }
  // Standard deviation of the brightness over a grid of samples inside `r` (0 for a flat
  // colour): a drawn panel has light and dark parts, so it varies.
  static float spread(const engine::Image& img, const engine::Rect& r) {
    double sum = 0, sum2 = 0;
    int n = 0;
    for (float y = r.y + 2; y < r.y_max() - 2; y += 5)
      for (float x = r.x + 2; x < r.x_max() - 2; x += 5) {
        const engine::Color c = at(img, {x, y});
        const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        sum += l;
        sum2 += l * l;
        ++n;
      }
    if (n == 0) return 0;
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - mean * mean)));
  }
  static float difference(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
  }
  engine::ui::RectTransform& rect_of(const std::string& path) {
    engine::GameObject* o = world.find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<engine::ui::RectTransform>();
  }
  static std::string point(engine::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
  }
  int screen_width() { return world.service<engine::Screen>().width; }
  int screen_height() { return world.service<engine::Screen>().height; }
};

}  // namespace test
