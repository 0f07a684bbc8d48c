// The interface demo scene in a window: it draws, a tap on the fire button shows the
// pressed colour and counts a shot, and dragging the zoom slider moves its fill.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/text.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

// With no folder name the pictures go straight into the run's root directory, created on demand.
std::filesystem::path out_dir() { return test::window_out_dir(); }

class UiDemoWindow : public test::WindowTest {
 protected:
  // Replaces the fixture's default fixed 1/60 s steps, so here game time follows the wall clock
  // and a frame count says nothing about elapsed time.
  UiDemoWindow() : WindowTest(std::make_unique<engine::RealClock>()) {}
  // A skip or fatal failure inside open() keeps the test body from running, so the bodies can use
  // driver without a null check.
  void SetUp() override { open("ui-demo", 3); }
};

TEST_F(UiDemoWindow, DrawsAFullInterface) {
  engine::Image img = capture();
  ASSERT_FALSE(img.empty());
  // rect_of() rectangles serve directly as pixel positions in at(), which needs picture and screen
  // to share one scale.
  EXPECT_EQ(img.width, world.service<engine::Screen>().width);
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
      // Keeps the top 5 bits of each channel, so nearly equal shades count once: (255, 128, 0)
      // becomes 31 | 16 << 5 = 543.
      colours.insert(img.rgba[i] >> 3 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3) << 10);
    }
  EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";
  std::string error;
  auto path = out_dir() / "ui_demo.png";
  // Fatal, because file_size below throws if the file does not exist.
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
  // The press needs a frame to reach the button before the picture is taken.
  driver->run_frame();
  engine::Image held = capture();
  Color during = at(held, sample);
  EXPECT_GT(difference(before, during), 0.2f) << "pressed colour differs from normal";
  EXPECT_LT(during.r, before.r);
  save(held, out_dir() / "ui_demo_pressed.png");

  run("touch up 0 " + point(press));
  driver->run_frame();
  driver->run_frame();
  EXPECT_LT(difference(before, at(capture(), sample)), 0.05f) << "back to normal after release";
  auto* shots = world.find_path("/UiDemo/Canvas/ControlPanel/ShotsText")->get<engine::ui::Text>();
  EXPECT_EQ(shots->text(), "Shots fired: 1");

  // And the console's tap does the same in one command.
  run("tap " + point(press));
  // No frame is run in between: the tap command has to complete press and release before run()
  // returns.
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
    // Each offset is measured from the original grab point, so point()'s truncation to whole
    // pixels does not add up. A 400-pixel track gives 40, 80, up to 200.
    run("touch move 0 " + point(grab + Vec2(track.width * 0.5f * static_cast<float>(i) / 5.0f, 0)));
    driver->run_frame();
  }
  // Releases where the last move ended, so letting go does not shift the value.
  run("touch up 0 " + point(grab + Vec2(track.width * 0.5f, 0)));
  driver->run_frame();
  driver->run_frame();

  engine::Image img = capture();
  Color after = at(img, probe);
  EXPECT_GT(difference(before, after), 0.3f);
  EXPECT_GT(after.r, 0.8f) << "accent fill reached the probe";
  auto* value = world.find_path("/UiDemo/Canvas/ControlPanel/ZoomValue")->get<engine::ui::Text>();
  // Half the track adds 50 to the starting 40, which also carries the fill past the probe at 80 %.
  EXPECT_EQ(value->text(), "90%");
  save(img, out_dir() / "ui_demo_slider.png");
}

}  // namespace
