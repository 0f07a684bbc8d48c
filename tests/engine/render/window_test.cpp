// Windowed rendering checks. They need a display: run under
//   xvfb-run -a -s '-screen 0 1280x800x24' build/tests/engine/render/ravelin_render_window_tests
// Without one every test is skipped.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/frame_driver.h"
#include "engine/behaviour.h"
#include "engine/console/console.h"
#include "engine/log.h"
#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/demo_world.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "tests/engine/render/temp_path.h"
#include "tests/support/allocation_counter.h"

// Never released (see KeepDriverLoaded); external linkage keeps the store observable.
std::shared_ptr<engine::render::Window>* g_keep_driver_window = nullptr;

// libdbus, which SDL's video start-up uses, keeps a read buffer LeakSanitizer cannot
// trace; nothing of ours is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vec3;
using namespace engine::render;

namespace {

constexpr int kWidth = 640, kHeight = 400;

// One hidden window stays open for the whole run, so the GL driver and the libraries SDL
// loads are still mapped at the leak check after exit: their one-time allocations stay
// reachable instead of being reported once the libraries are unloaded.
class KeepDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    WindowOptions o;
    o.width = 16;
    o.height = 16;
    o.hidden = true;
    std::string error;
    if (auto w = Window::open(o, error)) g_keep_driver_window = new std::shared_ptr<Window>(std::move(w));
  }
};
const auto* const g_keep_driver = ::testing::AddGlobalTestEnvironment(new KeepDriverLoaded);

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// x from the left, y from the bottom, as the screen counts.
Rgb at(const Image& img, int x, int y) {
  size_t i = (static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}
bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

MaterialPtr unlit(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->lit = false;
  return m;
}

engine::TexturePtr top_red_texture() {
  Image img(4, 4, Color::blue());
  for (int x = 0; x < 4; ++x) img.set_pixel(x, 0, Color::red());  // row 0 is the top
  auto t = std::make_shared<engine::Texture>(img, "top red");
  t->filter = engine::TextureFilter::Nearest;
  return t;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.title = "render test";
    window_ = Window::open(o, error);
    if (!window_) GTEST_SKIP() << error;
    renderer_ = &world.service<Renderer>();
    ASSERT_TRUE(renderer_->init(window_, error)) << error;
  }

  engine::GameObject& camera_at_origin(Color clear = Color::black()) {
    auto& o = world.create_object("camera");
    o.set_tag("MainCamera");
    auto& cam = o.add<Camera>();
    cam.clear_color = clear;
    return o;
  }
  engine::GameObject& box(const Vec3& pos, MaterialPtr m, float size = 1.0f) {
    auto& o = world.create_object("box");
    o.add<MeshRenderer>(make_box(Vec3(size)), std::move(m));
    o.transform().set_position(pos);
    return o;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Window::pump_events();
      world.step();
    }
  }
  Image shot() {
    Image img;
    std::string error;
    EXPECT_TRUE(renderer_->capture(img, error)) << error;
    return img;
  }
  Rgb projected(const Image& img, const Vec3& p) {
    Vec3 s = Camera::main(world)->world_to_screen_point(p);
    return at(img, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  engine::ui::DrawList& canvas() { return world.service<engine::ui::FrameOverlay>().canvas; }

  engine::World world;
  std::shared_ptr<Window> window_;
  Renderer* renderer_ = nullptr;
};

TEST_F(WindowTest, DemoWorldFrameIsNotBlank) {
  DemoWorld demo = build_demo_world(world, 200);
  frames(2);
  EXPECT_TRUE(world.service<engine::ui::FrameOverlay>().drawing);
  Image img = shot();
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  std::set<uint32_t> colours;
  long clear_pixels = 0;
  const Color cc = Camera::main(world)->clear_color;
  const Rgb clear{int(cc.r * 255 + 0.5f), int(cc.g * 255 + 0.5f), int(cc.b * 255 + 0.5f)};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Rgb c = at(img, x, y);
      colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
      if (near(c, clear, 1)) ++clear_pixels;
    }
  EXPECT_GT(colours.size(), 100u);
  EXPECT_LT(clear_pixels, long(kWidth) * kHeight / 2);
  // Box 0 is red and stands in the front row: its centre shows a red-dominated colour.
  Rgb box0 = projected(img, demo.boxes[0]->transform().position());
  EXPECT_GT(box0.r, box0.g + 40) << box0;
  EXPECT_GT(box0.r, box0.b + 40) << box0;
  Rgb box2 = projected(img, demo.boxes[2]->transform().position());  // blue
  EXPECT_GT(box2.b, box2.r + 40) << box2;
  EXPECT_GT(renderer_->stats().instances, 150);
  // Boxes share a handful of materials, so they draw in a handful of instanced calls.
  EXPECT_LT(renderer_->stats().draw_calls, 20);
}

TEST_F(WindowTest, MeshesAppearWhereTheCameraProjectsThem) {
  camera_at_origin();
  box({3, 0, 10}, unlit(Color::red()));
  box({-3, 1, 10}, unlit(Color::blue()));
  frames();
  Image img = shot();
  EXPECT_EQ(projected(img, {3, 0, 10}), (Rgb{255, 0, 0}));
  EXPECT_EQ(projected(img, {-3, 1, 10}), (Rgb{0, 0, 255}));
  // Left-handed world: +x is on the right of the picture, +y above the middle.
  Vec3 red = Camera::main(world)->world_to_screen_point({3, 0, 10});
  EXPECT_GT(red.x, kWidth / 2);
  EXPECT_EQ(at(img, kWidth / 2, kHeight / 2), (Rgb{0, 0, 0}));
}

TEST_F(WindowTest, BackFacesAreCulled) {
  // From inside a box every face turns its back: nothing of it is drawn.
  camera_at_origin();
  box({0, 0, 0}, unlit(Color::green()), 4.0f);
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{0, 0, 0}));
  world.find("camera")->transform().set_position({0, 0, -10});
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{0, 255, 0}));
}

TEST_F(WindowTest, LitFacesTowardTheLightAreBrighter) {
  auto& cam = camera_at_origin();
  cam.transform().set_position({0, 6, -6});
  cam.transform().look_at({0, 0, 0});
  auto white = std::make_shared<Material>();
  box({0, 0, 0}, white, 2.0f);
  auto& sun = world.create_object("sun");
  sun.add<Light>();
  sun.transform().set_euler_angles({90, 0, 0});  // straight down
  world.service<RenderSettings>().ambient_light = {0.2f, 0.2f, 0.2f, 1};
  frames();
  Image img = shot();
  Rgb top = projected(img, {0, 1, 0});
  Rgb front = projected(img, {0, -0.5f, -1});
  EXPECT_GT(top.r, 240) << top;                    // ambient + full light
  EXPECT_NEAR(front.r, 51, 3) << front;            // ambient only
}

TEST_F(WindowTest, FogBlendsTowardItsColourWithDistance) {
  camera_at_origin();
  box({0, 0, 50.5f}, unlit(Color::white()));
  auto& rs = world.service<RenderSettings>();
  rs.fog = FogMode::Linear;
  rs.fog_color = Color::black();
  rs.fog_start = 0;
  rs.fog_end = 100;
  frames();
  Rgb c = at(shot(), kWidth / 2, kHeight / 2);
  EXPECT_NEAR(c.r, 127, 3) << c;  // the front face is 50 m away: half fogged
}

TEST_F(WindowTest, LayerCullDistanceAndMaskHideObjects) {
  auto& cam_object = camera_at_origin();
  Camera& cam = *cam_object.get<Camera>();
  auto& b = box({0, 0, 20}, unlit(Color::red()));
  b.set_layer(5);
  cam.layer_cull_distances[5] = 10;
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{0, 0, 0}));
  cam.layer_cull_distances[5] = 0;  // back to the far plane
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{255, 0, 0}));
  cam.culling_mask = ~(1u << 5);
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{0, 0, 0}));
  cam.far_clip = 15;
  cam.culling_mask = ~0u;
  frames();
  EXPECT_EQ(at(shot(), kWidth / 2, kHeight / 2), (Rgb{0, 0, 0})) << "beyond the far plane";
}

TEST_F(WindowTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  auto& a = camera_at_origin(Color::red());
  auto& b = world.create_object("overlay camera");
  Camera& second = b.add<Camera>();
  second.depth = 1;
  second.clear_color = Color::blue();
  second.rect = Rect(0.5f, 0, 0.5f, 1);
  a.get<Camera>()->depth = 0;
  frames();
  Image img = shot();
  EXPECT_EQ(at(img, kWidth / 4, kHeight / 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(img, kWidth * 3 / 4, kHeight / 2), (Rgb{0, 0, 255}));
  // Lower depth draws first, whatever the creation order.
  second.depth = -1;
  second.rect = Rect(0, 0, 1, 1);
  frames();
  EXPECT_EQ(at(shot(), kWidth * 3 / 4, kHeight / 2), (Rgb{255, 0, 0}));
}

TEST_F(WindowTest, CanvasAndGuiRectsLandOnTheirPixelsFromTheBottomLeft) {
  camera_at_origin();
  canvas().add_rect(Rect(40, 30, 50, 20), Color::green());
  auto& gui = world.service<engine::ui::FrameOverlay>().gui;
  gui.add_rect(Rect(80, 30, 20, 20), Color::red());
  frames();
  Image img = shot();
  EXPECT_EQ(at(img, 41, 31), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(img, 60, 49), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(img, 60, 51), (Rgb{0, 0, 0}));   // above the rect
  EXPECT_EQ(at(img, 38, 40), (Rgb{0, 0, 0}));   // left of it
  EXPECT_EQ(at(img, 60, kHeight - 40), (Rgb{0, 0, 0}));  // not mirrored to the top
  EXPECT_EQ(at(img, 85, 40), (Rgb{255, 0, 0}));  // the GUI pass draws over the canvas
  EXPECT_EQ(at(img, 99, 40), (Rgb{255, 0, 0}));
}

TEST_F(WindowTest, OverlayBlendsStraightAlphaAndClipsToTheCommandRect) {
  camera_at_origin();
  canvas().add_rect(Rect(100, 100, 100, 100), Color(1, 1, 1, 0.5f), nullptr, Rect(0, 0, 1, 1),
                    Rect(100, 100, 50, 100));
  frames();
  Image img = shot();
  EXPECT_TRUE(near(at(img, 125, 150), {128, 128, 128}, 2)) << at(img, 125, 150);
  EXPECT_EQ(at(img, 175, 150), (Rgb{0, 0, 0}));  // clipped away
}

TEST_F(WindowTest, TextureTopRowIsDrawnAtTheTop) {
  camera_at_origin();
  auto tex = top_red_texture();
  canvas().add_rect(Rect(200, 200, 64, 64), Color::white(), tex);
  // A uv rect counts v up: the top quarter is the texture's first row.
  canvas().add_rect(Rect(300, 200, 64, 64), Color::white(), tex, Rect(0, 0.75f, 1, 0.25f));
  frames();
  Image img = shot();
  EXPECT_EQ(at(img, 232, 260), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(img, 232, 204), (Rgb{0, 0, 255}));
  EXPECT_EQ(at(img, 332, 204), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(img, 332, 260), (Rgb{255, 0, 0}));

  // Edited pixels reach the screen on the next frame.
  Image& pixels = tex->edit();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels.set_pixel(x, y, Color::green());
  frames();
  EXPECT_EQ(at(shot(), 232, 260), (Rgb{0, 255, 0}));
}

TEST_F(WindowTest, PixelsThatCanBeMadeAgainAreFreedOnceUploadedAndDrawTheSame) {
  camera_at_origin();
  int made = 0;
  auto tex = engine::Texture::on_demand(4, 4, [&] {
    ++made;
    return top_red_texture()->image();
  });
  tex->filter = engine::TextureFilter::Nearest;
  EXPECT_EQ(made, 0) << "nothing is made before it is needed";
  EXPECT_EQ(tex->width(), 4);
  canvas().add_rect(Rect(200, 200, 64, 64), Color::white(), tex);
  frames();
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(tex->has_pixels()) << "the GPU holds them";
  Image img = shot();
  EXPECT_EQ(at(img, 232, 260), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(img, 232, 204), (Rgb{0, 0, 255}));
  for (int i = 0; i < 3; ++i) {
    canvas().add_rect(Rect(200, 200, 64, 64), Color::white(), tex);
    frames();
  }
  EXPECT_EQ(made, 1) << "drawing again needs no pixels";
  EXPECT_EQ(tex->image().rgba, top_red_texture()->image().rgba) << "asked for, they are made again";
  EXPECT_EQ(made, 2);

  // Edited pixels have no source any more: they stay, and reach the screen.
  tex->edit().set_pixel(0, 0, Color::green());
  canvas().add_rect(Rect(200, 200, 64, 64), Color::white(), tex);
  frames();
  EXPECT_TRUE(tex->has_pixels());
  EXPECT_EQ(at(shot(), 204, 260), (Rgb{0, 255, 0}));
}

TEST_F(WindowTest, AWhiteAlphaTextureDrawsLikeItsFullColourCopy) {
  camera_at_origin(Color(0.2f, 0.4f, 0.6f, 1));
  Image coverage(16, 1, Color(1, 1, 1, 0));
  for (int x = 0; x < 16; ++x) coverage.rgba[static_cast<size_t>(x) * 4 + 3] = static_cast<uint8_t>(x * 17);
  auto rgba = std::make_shared<engine::Texture>(coverage);
  auto alpha = std::make_shared<engine::Texture>(coverage);
  alpha->format = engine::TextureFormat::WhiteAlpha;
  // A text atlas is made from its coverage alone and never needs its full pixels.
  auto ramp = std::make_shared<std::vector<uint8_t>>(16);
  for (int x = 0; x < 16; ++x) (*ramp)[static_cast<size_t>(x)] = static_cast<uint8_t>(x * 17);
  auto covered = engine::Texture::white_with_coverage(16, 1, ramp);
  for (auto* t : {rgba.get(), alpha.get(), covered.get()}) t->filter = engine::TextureFilter::Nearest;
  const Color tint(1, 0.5f, 0.25f, 1);
  canvas().add_rect(Rect(0, 100, 256, 20), tint, rgba);
  canvas().add_rect(Rect(0, 200, 256, 20), tint, alpha);
  canvas().add_rect(Rect(0, 300, 256, 20), tint, covered);
  frames();
  Image img = shot();
  for (int x = 8; x < 256; x += 16) {
    EXPECT_EQ(at(img, x, 110), at(img, x, 210)) << "column " << x;
    EXPECT_EQ(at(img, x, 110), at(img, x, 310)) << "column " << x;
  }
  EXPECT_NE(at(img, 8, 110), at(img, 248, 110)) << "the alpha ramp shows";
  EXPECT_FALSE(covered->has_pixels()) << "uploaded from the coverage";
  EXPECT_EQ(covered->image().rgba, coverage.rgba) << "asked for, the full pixels are made";

  // With a way to make it again, the coverage too is freed once uploaded.
  int made = 0;
  auto freed = engine::Texture::white_with_coverage(16, 1, ramp, "freed", [&] {
    ++made;
    return std::shared_ptr<const std::vector<uint8_t>>(ramp);
  });
  freed->filter = engine::TextureFilter::Nearest;
  canvas().add_rect(Rect(0, 40, 256, 20), tint, freed);
  frames();
  EXPECT_EQ(made, 0) << "drawn from the coverage it was made with";
  EXPECT_EQ(at(shot(), 248, 50), at(img, 248, 110)) << "drawn like the full-colour copy";
  ASSERT_NE(freed->coverage(), nullptr);
  EXPECT_EQ(made, 1) << "asked for after the upload, it is made again";
  EXPECT_EQ(*freed->coverage(), *ramp);
  EXPECT_EQ(freed->image().rgba, coverage.rgba);

  // Edited, it is a picture like any other: the edit reaches the screen.
  covered->edit().set_pixel(0, 0, Color(1, 1, 1, 1));
  EXPECT_EQ(covered->coverage(), nullptr);
  canvas().add_rect(Rect(0, 300, 256, 20), tint, covered);
  frames();
  EXPECT_EQ(at(shot(), 8, 310), at(img, 248, 110)) << "the first texel is opaque now";
}

TEST_F(WindowTest, WorldSpritesKeepTheirTopUpAndFlip) {
  camera_at_origin();
  auto& o = world.create_object("sprite");
  auto& sr = o.add<SpriteRenderer>();
  sr.sprite = engine::Sprite::whole(top_red_texture());
  sr.sprite->pixels_per_unit = 2.0f;  // 2 x 2 units
  sr.billboard = true;
  o.transform().set_position({0, 0, 5});
  frames();
  Image img = shot();
  EXPECT_EQ(projected(img, {0, 0.85f, 5}), (Rgb{255, 0, 0}));
  EXPECT_EQ(projected(img, {0, -0.5f, 5}), (Rgb{0, 0, 255}));
  sr.flip_y = true;
  frames();
  img = shot();
  EXPECT_EQ(projected(img, {0, -0.85f, 5}), (Rgb{255, 0, 0}));
  // A sprite rect is counted from the texture's bottom: y 3 is the top row.
  sr.flip_y = false;
  sr.sprite->rect = Rect(0, 3, 4, 1);
  sr.sprite->pixels_per_unit = 1.0f;
  frames();
  EXPECT_EQ(projected(shot(), {0, 0, 5}), (Rgb{255, 0, 0}));
}

TEST_F(WindowTest, LinesAreDrawnFacingTheCamera) {
  camera_at_origin();
  auto& o = world.create_object("line");
  auto& line = o.add<LineRenderer>();
  line.positions = {{-5, 0, 10}, {5, 0, 10}};
  line.start_width = line.end_width = 0.5f;
  line.start_color = line.end_color = Color(1, 1, 0);
  frames();
  Image img = shot();
  EXPECT_EQ(at(img, kWidth / 2, kHeight / 2), (Rgb{255, 255, 0}));
  EXPECT_EQ(at(img, kWidth / 2, kHeight / 2 + 60), (Rgb{0, 0, 0}));
}

TEST_F(WindowTest, ScreenFollowsTheWindowSize) {
  camera_at_origin();
  frames();
  EXPECT_EQ(world.service<engine::Screen>().width, kWidth);
  EXPECT_EQ(world.service<engine::Screen>().height, kHeight);
  window_->set_size(500, 300);
  frames(3);
  int w = 0, h = 0;
  window_->drawable_size(w, h);
  EXPECT_EQ(world.service<engine::Screen>().width, w);
  EXPECT_EQ(world.service<engine::Screen>().height, h);
  Image img = shot();
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
}

TEST_F(WindowTest, SteadyFramesAllocateNothing) {
  build_demo_world(world, 300);
  auto tex = top_red_texture();
  auto& gui = world.service<engine::ui::FrameOverlay>().gui;
  gui.add_rect(Rect(10, 10, 100, 20), Color::white(), tex);
  auto& line = world.create_object("line").add<LineRenderer>();
  line.positions = {{-5, 1, 0}, {0, 3, 0}, {5, 1, 0}};
  auto& sprite = world.create_object("sprite").add<SpriteRenderer>();
  sprite.sprite = engine::Sprite::whole(tex);
  frames(10);
  EXPECT_EQ(test::count_allocations(30, [&](int) { world.step(); }), 0);
}

TEST_F(WindowTest, ScreenshotFilesAreWrittenBetweenAndDuringFrames) {
  build_demo_world(world, 20);
  frames();
  std::string path = test::temp_path("shot.png"), error;
  std::filesystem::remove(path);
  ASSERT_TRUE(save_screenshot(world, path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> head(24);
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), 24));
  EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
  auto be32 = [&](size_t at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), kWidth);
  EXPECT_EQ(be32(20), kHeight);

  std::ostringstream out;
  engine::console::Console console(world, out);
  register_render_commands(console);
  std::string second = test::temp_path("console shot.png");
  EXPECT_TRUE(console.execute("screenshot \"" + second + "\""));
  EXPECT_EQ(out.str(), second + "\n");
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_FALSE(console.execute("screenshot /nonexistent/dir/x.png"));

  // Asked for during a frame (the in-window console), the picture is taken at its end.
  struct Snapper : engine::Behaviour {
    std::string path;
    bool ok = false;
    void update() override {
      std::string e;
      ok = save_screenshot(world(), path, e);
    }
  };
  std::string third = test::temp_path("in frame.png");
  std::filesystem::remove(third);
  auto& snap = world.create_object("snapper").add<Snapper>();
  snap.path = third;
  frames();
  EXPECT_TRUE(snap.ok);
  EXPECT_TRUE(std::filesystem::exists(third));
  EXPECT_GT(std::filesystem::file_size(third), 1000u);
}

TEST(WindowDriver, OpensTheWindowAndRunsFrames) {
  engine::World world;
  app::WindowConfig config;
  config.width = 320;
  config.height = 200;
  std::string error;
  auto driver = app::make_window_driver(world, config, error);
  if (!driver) GTEST_SKIP() << error;
  EXPECT_NE(find_renderer(world), nullptr);
  for (int i = 0; i < 3; ++i) {
    Window::pump_events();
    driver->run_frame();
  }
  EXPECT_FALSE(driver->quit_requested());
  EXPECT_EQ(world.service<engine::Screen>().width, 320);
  EXPECT_EQ(world.time().frame_count, 3u);

  // A termination request becomes SDL's quit event when events are pumped; the driver
  // sees it through its event watch although nothing here polls the queue.
  std::raise(SIGTERM);
  Window::pump_events();
  EXPECT_TRUE(driver->quit_requested());
}

// A 320 x 200 window driving `world`, or none (and why) without a display.
auto small_window_driver(engine::World& world, std::string& error) {
  app::WindowConfig config;
  config.width = 320;
  config.height = 200;
  return app::make_window_driver(world, config, error);
}

// How many times the start-up line was logged.
int interactive_reports(const engine::Log::Capture& log) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find("first interactive frame presented after") != std::string::npos;
  return n;
}

// The start-up benchmark waits for this line: it must name the frame the player sees once
// start-up is over, not the blank one before the first scene nor one a load followed.
TEST(WindowDriver, ReportsTheFirstFrameThatNoSceneLoadFollows) {
  engine::World world;
  struct Hand final : engine::Behaviour {
    void start() override { world().load_scene("menu"); }
  };
  world.scenes().add("boot", [](engine::World& w) { w.create_object("boot").add<Hand>(); });
  world.scenes().add("menu", [](engine::World& w) { w.create_object("menu"); });
  std::string error;
  auto driver = small_window_driver(world, error);
  if (!driver) GTEST_SKIP() << error;
  engine::Log::Capture log;
  world.load_scene("boot");
  auto reports = [&] { return interactive_reports(log); };
  driver->run_frame();  // boot hands over at the end of this frame
  EXPECT_EQ(reports(), 0);
  driver->run_frame();
  EXPECT_EQ(reports(), 1);
  EXPECT_TRUE(log.contains("(scene 'menu')"));
  driver->run_frame();
  EXPECT_EQ(reports(), 1) << "reported once";
}

// A screen that waits for the player while the next scene, built behind it, is held back
// (the boot's consent question) is interactive once that build is done; the frame whose
// start builds it counts, the one before does not.
TEST(WindowDriver, ReportsAScreenWaitingOverAHeldBackLoadOnceTheLoadIsBuilt) {
  engine::World world;
  static std::shared_ptr<engine::SceneLoad> held;
  struct Ask final : engine::Behaviour {
    void start() override {
      held = world().load_scene_async("menu");
      held->allow_scene_activation = false;
    }
  };
  world.scenes().add("boot", [](engine::World& w) { w.create_object("boot").add<Ask>(); });
  world.scenes().add("menu", [](engine::World& w) { w.create_object("menu"); });
  std::string error;
  auto driver = small_window_driver(world, error);
  if (!driver) GTEST_SKIP() << error;
  engine::Log::Capture log;
  world.load_scene("boot");
  auto reports = [&] { return interactive_reports(log); };
  driver->run_frame();  // asks for the menu: not yet built
  EXPECT_EQ(reports(), 0);
  driver->run_frame();  // builds it and holds it back
  EXPECT_EQ(reports(), 1);
  EXPECT_TRUE(log.contains("(scene 'boot')"));
  EXPECT_TRUE(world.scene_load_pending());
  EXPECT_FALSE(world.scene_load_under_way());
  held->allow_scene_activation = true;
  EXPECT_TRUE(world.scene_load_under_way()) << "a load let go is under way again";
  driver->run_frame();
  EXPECT_EQ(world.active_scene_name(), "menu");
  EXPECT_EQ(reports(), 1);
  held.reset();
}

}  // namespace
