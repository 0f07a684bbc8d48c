// The interface demo scene in a window: it draws, a tap on the fire button shows the
// pressed colour and counts a shot, and dragging the zoom slider moves its fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/frame_driver.h"
#include "engine/console/console.h"
#include "engine/game_object.h"
#include "engine/render/screenshot.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_commands.h"
#include "engine/world.h"
#include "scenes/scene_list.h"

// The system's D-Bus and OpenGL driver libraries keep allocations for the process's life;
// they are not ours to free. Some come from driver modules already unloaded at exit, so
// they are told apart by allocator: those C libraries grow buffers with realloc/calloc,
// which no C++ code of ours calls (it allocates with new).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:__interceptor_realloc\nleak:__interceptor_calloc\n";
}

namespace {

using engine::Color;
using engine::Vec2;

std::filesystem::path out_dir() {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  std::filesystem::path p = tmp ? tmp : std::filesystem::temp_directory_path() / "ravelin-windowed";
  std::filesystem::create_directories(p);
  return p;
}

class UiDemoWindow : public ::testing::Test {
 protected:
  engine::World world{std::make_unique<engine::RealClock>()};
  std::ostringstream out;
  engine::console::Console console{world, out};
  std::unique_ptr<app::FrameDriver> driver;

  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    std::string error;
    app::WindowConfig config;
    config.title = "Ravelin Strike windowed test";
    driver = app::make_window_driver(world, config, error);
    if (!driver) GTEST_SKIP() << "no window: " << error;
    console.set_frame_runner([this] { driver->run_frame(); });
    engine::ui::register_input_ui_commands(console);
    engine::render::register_render_commands(console);
    scenes::register_all(world.scenes());
    ASSERT_TRUE(world.load_scene("ui-demo"));
    for (int i = 0; i < 3; ++i) driver->run_frame();
  }

  engine::Image capture() {
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::render::capture_frame(world, img, error)) << error;
    return img;
  }
  // Window point (bottom-left origin) to the image's rows-from-the-top.
  static Color at(const engine::Image& img, Vec2 p) {
    return img.pixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
  }
  static float difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
  engine::ui::RectTransform& rect_of(const std::string& path) {
    engine::GameObject* o = world.find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<engine::ui::RectTransform>();
  }
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
  static std::string point(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
  }
};

TEST_F(UiDemoWindow, DrawsAFullInterface) {
  engine::Image img = capture();
  ASSERT_FALSE(img.empty());
  EXPECT_EQ(img.width, world.service<engine::Screen>().width);
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
      colours.insert(img.rgba[i] >> 3 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3) << 10);
    }
  EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";
  std::string error;
  auto path = out_dir() / "ui_demo.png";
  ASSERT_TRUE(engine::render::write_png(img, path.string(), error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 10000u);

  // The accent-coloured fire button is where its layout says.
  engine::Rect fire = rect_of("/UiDemo/Canvas/ControlPanel/FireButton").screen_rect();
  Color c = at(img, {fire.x + 14, fire.center().y});
  EXPECT_GT(c.r, 0.8f);
  EXPECT_LT(c.b, 0.35f);
}

TEST_F(UiDemoWindow, TapOnTheFireButtonShowsThePressAndCountsAShot) {
  engine::Rect fire = rect_of("/UiDemo/Canvas/ControlPanel/FireButton").screen_rect();
  Vec2 press(fire.x + 30, fire.center().y);
  Vec2 sample(fire.x + 14, fire.center().y);
  Color before = at(capture(), sample);

  run("touch down 0 " + point(press));
  driver->run_frame();
  engine::Image held = capture();
  Color during = at(held, sample);
  EXPECT_GT(difference(before, during), 0.2f) << "pressed colour differs from normal";
  EXPECT_LT(during.r, before.r);
  std::string error;
  engine::render::write_png(held, (out_dir() / "ui_demo_pressed.png").string(), error);

  run("touch up 0 " + point(press));
  driver->run_frame();
  driver->run_frame();
  EXPECT_LT(difference(before, at(capture(), sample)), 0.05f) << "back to normal after release";
  auto* shots = world.find_path("/UiDemo/Canvas/ControlPanel/ShotsText")->get<engine::ui::Text>();
  EXPECT_EQ(shots->text(), "Shots fired: 1");

  // And the console's tap does the same in one command.
  run("tap " + point(press));
  EXPECT_EQ(shots->text(), "Shots fired: 2");
}

TEST_F(UiDemoWindow, DraggingTheSliderMovesItsFill) {
  auto& slider = rect_of("/UiDemo/Canvas/ControlPanel/ZoomSlider");
  engine::Rect track = slider.screen_rect();
  engine::Rect handle = rect_of("/UiDemo/Canvas/ControlPanel/ZoomSlider/HandleArea/Handle").screen_rect();
  // A point on the track at 80 %: empty track now (value 40), fill after the drag.
  Vec2 probe(track.x + track.width * 0.8f, track.center().y);
  Color before = at(capture(), probe);

  Vec2 grab = handle.center();
  run("touch down 0 " + point(grab));
  driver->run_frame();
  for (int i = 1; i <= 5; ++i) {
    run("touch move 0 " + point(grab + Vec2(track.width * 0.5f * static_cast<float>(i) / 5.0f, 0)));
    driver->run_frame();
  }
  run("touch up 0 " + point(grab + Vec2(track.width * 0.5f, 0)));
  driver->run_frame();
  driver->run_frame();

  engine::Image img = capture();
  Color after = at(img, probe);
  EXPECT_GT(difference(before, after), 0.3f);
  EXPECT_GT(after.r, 0.8f) << "accent fill reached the probe";
  auto* value = world.find_path("/UiDemo/Canvas/ControlPanel/ZoomValue")->get<engine::ui::Text>();
  EXPECT_EQ(value->text(), "90%");
  std::string error;
  engine::render::write_png(img, (out_dir() / "ui_demo_slider.png").string(), error);
}

}  // namespace
