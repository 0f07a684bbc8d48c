// The world's look in a real window: the sun's shadows darken what they fall on and only
// that, and the sky fills what no geometry covers. Needs a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/world.h"

using namespace engine::render;
using engine::Color;
using engine::Vec3;

namespace {

struct Grey {
  int r, g, b;
  int sum() const { return r + g + b; }
};

class LookWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowOptions o;
    o.width = 640;
    o.height = 400;
    o.title = "look test";
    window_ = Window::open(o, error);
    if (!window_) GTEST_SKIP() << error;
    renderer_ = &world.service<Renderer>();
    ASSERT_TRUE(renderer_->init(window_, error)) << error;

    // A grey floor, a tall block on it, the sun low from the -x side: the block's shadow
    // falls on the floor towards +x.
    auto floor = std::make_shared<Material>("floor");
    floor->color = {0.7f, 0.7f, 0.7f, 1};
    auto& ground = world.create_object("ground");
    ground.add<MeshRenderer>(make_box(Vec3(40, 1, 40)), floor);
    ground.transform().set_position({0, -0.5f, 0});
    auto& block = world.create_object("block");
    block.add<MeshRenderer>(make_box(Vec3(2, 6, 2)), floor);
    block.transform().set_position({0, 3, 0});
    auto& sun = world.create_object("sun");
    sun.add<Light>();
    sun.transform().set_euler_angles({45, 90, 0});
    auto& cam = world.create_object("camera");
    cam.set_tag("MainCamera");
    cam.add<Camera>().clear_color = {0, 0, 0, 1};
    cam.transform().set_position({0, 9, -16});
    cam.transform().set_euler_angles({18, 0, 0});
    RenderSettings& rs = world.service<RenderSettings>();
    rs.ambient_light = {0.3f, 0.3f, 0.3f, 1};
    rs.shadows.enabled = true;
    rs.shadows.resolution = 1024;
  }

  Grey at_world(const engine::Image& img, const Vec3& p) {
    const Vec3 s = Camera::main(world)->world_to_screen_point(p);
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
      ADD_FAILURE() << "point off the picture: " << p.x << ", " << p.y << ", " << p.z;
      return {0, 0, 0};
    }
    const size_t i = (static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
  }
  engine::Image shot() {
    world.step();
    engine::Image img;
    std::string error;
    EXPECT_TRUE(renderer_->capture(img, error)) << error;
    return img;
  }

  engine::World world;
  std::shared_ptr<Window> window_;
  Renderer* renderer_ = nullptr;
};

TEST_F(LookWindow, TheSunsShadowDarkensWhereItFallsAndOnlyThere) {
  const Vec3 shaded{4, 0, 0}, open{-4, 0, 0}, far_open{-5, 0, 6};
  engine::Image img = shot();
  EXPECT_LT(at_world(img, shaded).sum(), at_world(img, open).sum() - 60) << "the block's shadow is missing";
  EXPECT_NEAR(at_world(img, open).sum(), at_world(img, far_open).sum(), 12) << "shadow where none falls";

  world.service<RenderSettings>().shadows.enabled = false;
  img = shot();
  EXPECT_NEAR(at_world(img, shaded).sum(), at_world(img, open).sum(), 12) << "shadows off, yet the floor is darker";
}

// The maps take turns, so a frame reads the depths of the frame before: a block moved
// away throws its shadow in its new place one frame later, and shadows switched back on
// never show where the block stood when they went off.
TEST_F(LookWindow, AMovedCastersShadowFollowsItAndOffAndOnShowsNoOldShadow) {
  const Vec3 old_shadow{4, 0, 0}, new_shadow{4, 0, 8}, open{-4, 0, 0};
  engine::GameObject* block = world.find("block");
  ASSERT_NE(block, nullptr);
  shot();
  block->transform().set_position({0, 3, 8});
  shot();
  engine::Image img = shot();
  EXPECT_NEAR(at_world(img, old_shadow).sum(), at_world(img, open).sum(), 12) << "the shadow stayed behind";
  EXPECT_LT(at_world(img, new_shadow).sum(), at_world(img, open).sum() - 60) << "no shadow where the block went";

  world.service<RenderSettings>().shadows.enabled = false;
  shot();
  block->transform().set_position({0, 3, 0});
  world.service<RenderSettings>().shadows.enabled = true;
  img = shot();
  EXPECT_NEAR(at_world(img, new_shadow).sum(), at_world(img, open).sum(), 12) << "an old map was read";
  EXPECT_LT(at_world(img, old_shadow).sum(), at_world(img, open).sum() - 60) << "the first frame's shadow is missing";
}

// What nothing stands below, such as the ground, may leave the shadow map: the block's
// shadow on it stays, only what the ground itself would throw is gone.
TEST_F(LookWindow, AGroundThatCastsNoShadowStillReceivesThem) {
  const Vec3 shaded{4, 0, 0}, open{-4, 0, 0};
  engine::GameObject* ground = world.find("ground");
  ASSERT_NE(ground, nullptr);
  ground->get<MeshRenderer>()->cast_shadows = false;
  shot();
  const engine::Image img = shot();
  EXPECT_LT(at_world(img, shaded).sum(), at_world(img, open).sum() - 60) << "the block's shadow is missing";
}

TEST_F(LookWindow, TheSkyFillsWhatNoGeometryCovers) {
  RenderSettings& rs = world.service<RenderSettings>();
  rs.sky.enabled = true;
  rs.sky.zenith = {0.1f, 0.3f, 0.9f, 1};
  rs.sky.horizon = {0.8f, 0.8f, 0.8f, 1};
  rs.sky.cloud_cover = 0;
  // The camera looks down over the floor; the top rows look 12 degrees above the horizon.
  engine::Image img = shot();
  const size_t top = (static_cast<size_t>(2) * static_cast<size_t>(img.width) + static_cast<size_t>(img.width / 2)) * 4;
  const int r = img.rgba[top], b = img.rgba[top + 2];
  EXPECT_GT(b, r + 40) << "the top of the picture should be the zenith's blue, not the black clear colour";
  const Grey floor_before = at_world(img, {-6, 0, -2});
  rs.sky.enabled = false;
  img = shot();
  EXPECT_LT(img.rgba[top] + img.rgba[top + 1] + img.rgba[top + 2], 10) << "no sky: the clear colour shows";
  EXPECT_NEAR(at_world(img, {-6, 0, -2}).sum(), floor_before.sum(), 3) << "the sky must not paint over geometry";
}

}  // namespace
