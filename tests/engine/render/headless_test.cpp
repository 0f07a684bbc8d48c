/*
 * Runs engine features in a world that has no Renderer and checks that each one still gives a
 * defined result. The first two tests build the demo world, step it and then read the scene lists,
 * the main camera and the screen size back from the world. The other two drive the failure paths
 * of screenshots and of the window driver, where the result is false or null and the exact error
 * text matters. The window test changes process-wide environment variables, so it relies on a
 * scope guard to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/frame_driver.h"
#include "engine/console/console.h"
#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/demo_world.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/screen.h"
#include "engine/world.h"

using namespace engine::render;

namespace {

// Restores an environment variable on scope exit.
class EnvOverride {
 public:
  // The old value is copied into a string before setenv or unsetenv runs, because those calls may
  // invalidate the pointer that getenv returned. A null value means the variable is removed for
  // the scope.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was absent before is removed again rather than set to an empty string, as the
  // two are different states.
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Headless, DemoWorldRunsWithoutARenderer) {
  engine::World world;
  DemoWorld demo = build_demo_world(world, 50);
  for (int i = 0; i < 5; ++i) world.step();
  // find_service is the right query here, since it can report that the service is absent.
  EXPECT_EQ(world.find_service<Renderer>(), nullptr);
  EXPECT_EQ(find_renderer(world), nullptr);
  // Interface producers see that nobody draws their geometry.
  EXPECT_FALSE(world.service<engine::ui::FrameOverlay>().drawing);

  ASSERT_NE(Camera::main(world), nullptr);
  EXPECT_EQ(&Camera::main(world)->game_object(), demo.camera);
  auto& scene = world.service<RenderScene>();
  EXPECT_EQ(scene.mesh_renderers().size(), 50u + 1 + 6);  // boxes, ground, shapes
  EXPECT_EQ(scene.lights().size(), 1u);
  // Switching off the root must take its children out of the scene lists too, and switching it on
  // again must bring back all 57 renderers without duplicates.
  demo.root->set_active(false);
  EXPECT_TRUE(scene.mesh_renderers().empty());
  EXPECT_TRUE(scene.cameras().empty());
  EXPECT_EQ(Camera::main(world), nullptr);
  demo.root->set_active(true);
  EXPECT_EQ(scene.mesh_renderers().size(), 57u);
}

TEST(Headless, BoxesOfTheDemoWorldAreInFrontOfItsCamera) {
  engine::World world;
  DemoWorld demo = build_demo_world(world, 400);
  world.step();
  Camera* cam = Camera::main(world);
  ASSERT_NE(cam, nullptr);
  const auto& screen = world.service<engine::Screen>();
  int on_screen = 0;
  for (engine::GameObject* box : demo.boxes) {
    // The z test matters because a point behind the camera can still project to x and y values
    // inside the screen.
    engine::Vec3 p = cam->world_to_screen_point(box->transform().position());
    if (p.z > 0 && p.x >= 0 && p.x < screen.width && p.y >= 0 && p.y < screen.height) ++on_screen;
  }
  // The bound leaves room for boxes outside the view: at least 301 of the 400 must land on the
  // screen.
  EXPECT_GT(on_screen, 300);
}

TEST(Headless, ScreenshotsExplainThatTheyNeedAWindow) {
  engine::World world;
  build_demo_world(world, 4);
  world.step();
  std::string error;
  EXPECT_FALSE(save_screenshot(world, "never.png", error));
  EXPECT_EQ(error, "no window: screenshots need the windowed game");
  engine::Image image;
  EXPECT_FALSE(capture_frame(world, image, error));
  EXPECT_TRUE(image.empty());

  std::ostringstream out;
  engine::console::Console console(world, out);
  register_render_commands(console);
  EXPECT_FALSE(console.execute("screenshot shot.png"));
  EXPECT_EQ(out.str(), "error: no window: screenshots need the windowed game\n");
  // Emptied so that the next check cannot match text left by the first command.
  out.str("");
  EXPECT_FALSE(console.execute("screenshot"));
  EXPECT_NE(out.str().find("error: usage: screenshot FILE"), std::string::npos) << out.str();
}

TEST(Headless, WindowDriverWithoutADisplayFailsCleanly) {
  EnvOverride display("DISPLAY", nullptr);
  EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
  EnvOverride driver("SDL_VIDEODRIVER", nullptr);
  engine::World world;
  std::string error;
  auto d = app::make_window_driver(world, app::WindowConfig{}, error);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(error, "no display: cannot open a window (DISPLAY is not set)");
  // A failed start must not leave a Renderer in the world, or later code would believe that
  // something draws.
  EXPECT_EQ(world.find_service<Renderer>(), nullptr);
}

}  // namespace
