/*
 * Checks how Camera converts between world, viewport and screen space, and also its picking rays,
 * matrices, cull distances and main-camera lookup. Each test puts a camera into a fresh World;
 * where pixels matter it also sets the window size on the Screen service. Screen y grows upwards,
 * and screen z is the distance along the view direction. Results are compared with points worked
 * out by hand and with each other, through round trips and through the matrices.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/screen.h"
#include "engine/world.h"

using engine::Vec3;
using engine::Vec4;
using engine::render::Camera;

namespace {

struct Size {
  int w, h;
};
// Landscape, portrait and odd sizes: a swapped aspect ratio shows up in the second, and a centre
// rounded to whole pixels in the last, where it is 160.5 by 120.5.
const Size kSizes[] = {{1280, 800}, {800, 1280}, {1920, 1080}, {321, 241}};

class CameraTest : public ::testing::Test {
 protected:
  // The angles are pitch, yaw and roll in degrees. The default tag is the one Camera::main looks
  // for, so a test that wants a camera it ignores must pass another.
  Camera& make_camera(const Vec3& pos, const Vec3& euler, const char* tag = "MainCamera") {
    auto& o = world.create_object("cam");
    o.set_tag(tag);
    o.transform().set_position(pos);
    o.transform().set_euler_angles(euler);
    return o.add<Camera>();
  }
  // Tests call this after the camera exists, and repeatedly, so the camera must follow the current
  // size and not one remembered from its creation.
  void set_size(Size s) {
    world.service<engine::Screen>().width = s.w;
    world.service<engine::Screen>().height = s.h;
  }
  engine::World world;
};

void expect_near(const Vec3& a, const Vec3& b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(CameraTest, PointStraightAheadIsTheScreenCentreAtItsDistance) {
  Camera& cam = make_camera({1, 2, 3}, {0, 0, 0});
  for (Size s : kSizes) {
    set_size(s);
    // The camera stands at z = 3 and the point at z = 13, which gives the expected depth of 10.
    Vec3 p = cam.world_to_screen_point({1, 2, 13});
    expect_near(p, {s.w * 0.5f, s.h * 0.5f, 10.0f}, 1e-3f, std::to_string(s.w) + "x" + std::to_string(s.h));
  }
}

TEST_F(CameraTest, LeftHandedAxesMapToScreenRightAndUp) {
  // Yawed 90 degrees the camera looks along +x; its right is then -z.
  struct Case {
    Vec3 euler, ahead, right;
  } cases[] = {{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    // Each case reuses the name "cam", so the previous camera is removed first; the step lets the
    // destruction take effect.
    if (auto* old = world.find("cam")) {
      world.destroy(*old);
      world.step();
    }
    Camera& cam = make_camera({0, 0, 0}, c.euler);
    set_size({1280, 800});
    // At yaw 90 this is the point (10, 0, -2), which must appear to the right of the centre
    // column, 640.
    Vec3 right = cam.world_to_screen_point(c.ahead * 10.0f + c.right * 2.0f);
    Vec3 up = cam.world_to_screen_point(c.ahead * 10.0f + Vec3(0, 2, 0));
    EXPECT_GT(right.x, 640.0f + 1) << "yaw " << c.euler.y;
    EXPECT_NEAR(right.y, 400.0f, 1e-2f);
    EXPECT_GT(up.y, 400.0f + 1) << "yaw " << c.euler.y;
    EXPECT_NEAR(up.x, 640.0f, 1e-2f);
    // Depth is measured along the view axis: the point is about 10.2 units away in a straight
    // line, but its z is still 10.
    EXPECT_NEAR(right.z, 10.0f, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenAtEverySize) {
  Camera& cam = make_camera({-4, 3, 2}, {20, 35, 5});
  const Vec3 points[] = {{0, 0, 20}, {5, -1, 9}, {-3, 8, 15}, {10, 2, 30}};
  for (Size s : kSizes) {
    set_size(s);
    for (const Vec3& p : points) {
      Vec3 screen = cam.world_to_screen_point(p);
      // The inverse takes its depth from z, so the sample points have to lie in front of the
      // camera.
      ASSERT_GT(screen.z, 0.0f);
      expect_near(cam.screen_to_world_point(screen), p, 2e-3f, "round trip");
      expect_near(cam.viewport_to_world_point(cam.world_to_viewport_point(p)), p, 2e-3f, "viewport round trip");
    }
  }
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  Camera& cam = make_camera({2, 1, -5}, {-10, -25, 0});
  cam.near_clip = 0.5f;
  const Vec3 target{-3, 2, 8};
  for (Size s : kSizes) {
    set_size(s);
    Vec3 screen = cam.world_to_screen_point(target);
    engine::render::Ray ray = cam.screen_point_to_ray(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    Vec3 to_target = target - ray.origin;
    // With a direction of unit length, the cross product's length is the distance from the point
    // to the ray's line. The dot product below then rules out a ray pointing the opposite way.
    EXPECT_LT(glm::length(glm::cross(to_target, ray.direction)), 1e-3f) << "ray misses the point";
    EXPECT_GT(glm::dot(to_target, ray.direction), 0.0f);
    // The origin lies on the near plane.
    float depth = glm::dot(ray.origin - cam.transform().position(), cam.transform().forward());
    // The 0.5 is measured along the camera's forward axis. The origin of an off-centre ray is
    // farther than that from the camera itself.
    EXPECT_NEAR(depth, 0.5f, 1e-4f);
  }
  // The centre of the screen looks straight ahead: what the crosshair aims along.
  set_size({1280, 800});
  engine::render::Ray centre = cam.screen_point_to_ray({640, 400, 0});
  expect_near(centre.direction, cam.transform().forward(), 1e-5f, "centre ray");
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithThePickingMath) {
  // The renderer draws with view and projection matrices, game code aims with the
  // conversions: a point must land on the same pixel both ways.
  Camera& cam = make_camera({3, 4, -6}, {15, -40, 10});
  cam.near_clip = 0.2f;
  cam.far_clip = 200.0f;
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    for (Size s : kSizes) {
      set_size(s);
      engine::Mat4 vp = cam.projection_matrix() * cam.view_matrix();
      for (const Vec3& p : {Vec3(0, 0, 10), Vec3(-5, 3, 20), Vec3(8, -2, 40)}) {
        Vec4 clip = vp * Vec4(p, 1.0f);
        // Dividing by w applies the perspective; the result runs from -1 to 1, and the checks
        // below map it to the viewport's 0 to 1 with * 0.5 + 0.5.
        Vec3 ndc = Vec3(clip) / clip.w;
        Vec3 v = cam.world_to_viewport_point(p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
      }
      // Near and far planes map to the depth range ends.
      auto ndc_z = [&](float d) {
        Vec4 c = vp * Vec4(cam.transform().position() + cam.transform().forward() * d, 1.0f);
        return c.z / c.w;
      };
      // The depth range is -1 to 1, as in OpenGL, so a projection built for 0 to 1 would fail at
      // the near plane.
      EXPECT_NEAR(ndc_z(0.2f), -1.0f, 1e-3f);
      EXPECT_NEAR(ndc_z(200.0f), 1.0f, 1e-3f);
    }
  }
}

TEST_F(CameraTest, OrthographicCameraMapsSizeToHalfTheHeight) {
  Camera& cam = make_camera({0, 0, 0}, {0, 0, 0});
  cam.orthographic = true;
  // Half the visible height is 5 and the window is twice as wide as it is high, so half the width
  // is 10. That puts y = 5 on the top edge, pixel 500, and x = 10 on the right edge, pixel 1000,
  // whatever the depth.
  cam.orthographic_size = 5.0f;
  set_size({1000, 500});
  Vec3 top = cam.world_to_screen_point({0, 5, 7});
  EXPECT_NEAR(top.y, 500.0f, 1e-3f);
  Vec3 right = cam.world_to_screen_point({10, 0, 3});
  EXPECT_NEAR(right.x, 1000.0f, 1e-3f);
  engine::render::Ray ray = cam.screen_point_to_ray({1000, 250, 0});
  expect_near(ray.direction, {0, 0, 1}, 1e-6f, "parallel rays");
  // Orthographic rays share one direction, so the pixel moves the origin instead: the right edge
  // starts at x = 10.
  EXPECT_NEAR(ray.origin.x, 10.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectConfinesTheCameraToItsPartOfTheWindow) {
  Camera& cam = make_camera({0, 0, 0}, {0, 0, 0});
  // The rect is given in fractions of the window. At 1200 by 800 it covers 600 by 400 pixels
  // starting at x = 600, so the aspect is 1.5 and the centre is at (900, 200).
  cam.rect = engine::Rect(0.5f, 0.0f, 0.5f, 0.5f);
  set_size({1200, 800});
  EXPECT_EQ(cam.pixel_rect(), engine::Rect(600, 0, 600, 400));
  EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
  Vec3 c = cam.world_to_screen_point({0, 0, 10});
  EXPECT_NEAR(c.x, 900.0f, 1e-3f);
  EXPECT_NEAR(c.y, 200.0f, 1e-3f);
  expect_near(cam.screen_to_viewport_point({900, 200, 4}), {0.5f, 0.5f, 4}, 1e-6f, "viewport");
}

TEST_F(CameraTest, LayerCullDistancesFallBackToTheFarPlane) {
  Camera& cam = make_camera({0, 0, 0}, {0, 0, 0});
  cam.far_clip = 500.0f;
  // One entry per layer, where 0 means unset and gives the far plane's distance.
  std::vector<float> d(32, 0.0f);
  d[29] = 80.0f;
  d[3] = -5.0f;                              // nonsense reads as unset
  d[4] = std::numeric_limits<float>::quiet_NaN();
  d[5] = 900.0f;                             // never beyond the far plane
  cam.set_layer_cull_distances(d);
  EXPECT_EQ(cam.cull_distance(29), 80.0f);
  EXPECT_EQ(cam.cull_distance(0), 500.0f);
  EXPECT_EQ(cam.cull_distance(3), 500.0f);
  EXPECT_EQ(cam.cull_distance(4), 500.0f);
  EXPECT_EQ(cam.cull_distance(5), 500.0f);
  // A layer past the end of the list also gets the far plane.
  EXPECT_EQ(cam.cull_distance(40), 500.0f);
  cam.set_layer_cull_distances({1.0f, 2.0f});  // a short list clears the rest
  EXPECT_EQ(cam.layer_cull_distances_list().size(), 32u);
  EXPECT_EQ(cam.cull_distance(1), 2.0f);
  EXPECT_EQ(cam.cull_distance(29), 500.0f);
  // Through reflection, as scene data and the console set it.
  const engine::FieldInfo* f = cam.class_info().find_field("layerCullDistances");
  ASSERT_NE(f, nullptr);
  engine::Value::Array a(32, engine::Value(0.0f));
  a[29] = engine::Value(-20.0f);
  a[2] = engine::Value(15.0f);
  // Values set by reflection must follow the same rules as the setter: 15 is kept, while -20
  // counts as unset.
  ASSERT_TRUE(f->set(cam, engine::Value(a)));
  EXPECT_EQ(cam.cull_distance(2), 15.0f);
  EXPECT_EQ(cam.cull_distance(29), 500.0f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledCameraOnTheTaggedObject) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& other = make_camera({0, 0, 0}, {0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& main = make_camera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(world), &main);
  // Disabling the component and deactivating its object are separate switches, and either one
  // hides the camera. Undoing both brings back the same camera.
  main.set_enabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
  main.set_enabled(true);
  main.game_object().set_active(false);
  EXPECT_EQ(Camera::main(world), nullptr);
  main.game_object().set_active(true);
  EXPECT_EQ(Camera::main(world), &main);
  world.destroy(main.game_object());
  // The destroyed camera must no longer be found once the step has run, so the lookup cannot keep
  // a stale pointer. The untagged camera still exists but does not take its place.
  world.step();
  EXPECT_EQ(Camera::main(world), nullptr);
  (void)other;
}

}  // namespace
