// Auxiliary cameras, the line helper, the spinners and the drag tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "view/cam_far_handler.h"
#include "view/line_render_control.h"
#include "view/nl_drag_object.h"
#include "view/rotate.h"
#include "view/rotate1.h"
#include "view/rotate_fast.h"
#include "view/sw_simple_camera_follow.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

void frames(engine::World& w, int n) {
  for (int i = 0; i < n; ++i) w.step();
}

TEST(CamFarHandler, KeepsLayer29sDistanceAndLogsOnceOver600Frames) {
  engine::Log::set_stderr(false);
  // Lowered so that debug messages are captured and counted too. The level belongs to the whole
  // process, so it is put back to Info at the end for the tests that follow.
  engine::Log::set_level(engine::LogLevel::Debug);
  engine::World world;
  engine::Log::Capture log;
  engine::GameObject& o = world.create_object("SideCamera");
  auto& cam = o.add<engine::render::Camera>();
  auto& far = o.add<CamFarHandler>();
  far.Val = 80;
  frames(world, 300);
  EXPECT_EQ(cam.cull_distance(CamFarHandler::kLayer), 80);
  // The distance must be taken from Val again while running, not just once at the start.
  far.Val = 45;  // tuned live
  frames(world, 300);
  EXPECT_EQ(cam.cull_distance(CamFarHandler::kLayer), 45);
  EXPECT_EQ(cam.cull_distance(0), cam.far_clip) << "other layers keep the far plane";
  // The limit covers both halves of the run together, including the change of Val; no message at
  // all is accepted as well.
  EXPECT_LE(log.lines().size(), 1u);
  engine::Log::set_level(engine::LogLevel::Info);
}

// Degrees turned in one second of frames.
float turned(double dt, const std::string& axis, float speed, bool quiet = false) {
  engine::World world(std::make_unique<engine::FixedStepClock>(dt));
  engine::GameObject& o = world.create_object("Fan");
  if (quiet) {
    auto& r = o.add<rotate1>();
    r.rotate_along = axis;
    r.speed = speed;
  } else {
    auto& r = o.add<rotate>();
    r.rotate_along = axis;
    r.speed = speed;
  }
  // Rounded, because 1.0 / dt can land a hair under 30 or 60 and a plain cast would then drop a
  // frame.
  frames(world, static_cast<int>(std::lround(1.0 / dt)));
  const Vec3 e = o.transform().local_euler_angles();
  // Euler angles may come back as 340 for a turn of -20; the signed difference from 0 restores the
  // direction. This works for turns under half a circle, and the largest here is 60 degrees.
  const Vec3 turned{math::delta_angle(0, e.x), math::delta_angle(0, e.y), math::delta_angle(0, e.z)};
  // The cases turn about one axis each, so the sum is that axis's angle with its sign, and a stray
  // turn about another axis would usually spoil it.
  return turned.x + turned.y + turned.z;
}

// With "y" the speed is degrees per frame, so speed 1 gives 30 degrees in a second at 30 frames
// and 60 at 60. The other axes use degrees per second and give 20 at either rate. Both components
// must keep this difference, as content tuned for one rule would turn at another speed under the
// other.
TEST(Spinners, YTurnsPerFrameAndTheOtherAxesPerSecond) {
  struct Case {
    const char* axis;
    float speed;
    float at_30, at_60;
  };
  const Case cases[] = {
      {"y", 1, 30, 60}, {"x", 20, 20, 20}, {"z", 20, 20, 20}, {"-z", 20, -20, -20}, {"-x", 20, -20, -20},
  };
  for (const Case& c : cases) {
    for (bool quiet : {false, true}) {
      SCOPED_TRACE(std::string(c.axis) + (quiet ? " rotate1" : " rotate"));
      EXPECT_NEAR(turned(1.0 / 30, c.axis, c.speed, quiet), c.at_30, 0.05f);
      EXPECT_NEAR(turned(1.0 / 60, c.axis, c.speed, quiet), c.at_60, 0.05f);
    }
  }
}

TEST(Spinners, AnUnknownAxisTurnsNothingAndIsReportedOnceByRotateOnly) {
  engine::Log::set_stderr(false);
  for (bool quiet : {false, true}) {
    engine::Log::Capture log;
    EXPECT_EQ(turned(1.0 / 60, "w", 10, quiet), 0);
    engine::World world;
    // The capital "Y" set below is as unknown as "w": axis names are matched by case.
    engine::GameObject& o = world.create_object("Windmill");
    if (quiet)
      o.add<rotate1>().rotate_along = "Y";
    else
      o.add<rotate>().rotate_along = "Y";
    // Drops what the run with "w" reported, so that the count below belongs to the Windmill alone.
    log.clear();
    frames(world, 600);
    // 600 frames with a bad axis give one line from rotate and none from rotate1.
    EXPECT_EQ(log.lines().size(), quiet ? 0u : 1u);
    if (!quiet) {
      EXPECT_TRUE(log.contains("please! check your cordinate for rotating for Windmill"));
    }
    EXPECT_EQ(o.transform().rotation(), math::kIdentity);
  }
}

TEST(Spinners, FastRotateTurns1000DegreesASecondAboutZ) {
  engine::World world;
  engine::GameObject& o = world.create_object("Rotor");
  o.add<Rotate>();
  frames(world, 6);  // 0.1 s
  // 0.1 s at 1000 degrees a second is 100 degrees. The short run matters: past 180 the signed
  // difference would wrap and no longer show the angle turned.
  EXPECT_NEAR(math::delta_angle(0, o.transform().local_euler_angles().z), 100, 0.05f);
}

TEST(SWSimpleCameraFollow, FollowsTheTargetAlongXOnly) {
  engine::World world;
  engine::GameObject& target = world.create_object("Runner");
  engine::GameObject& cam = world.create_object("SideCam");
  cam.transform().set_position({0, 3, -8});
  auto& follow = cam.add<SWSimpleCameraFollow>();
  frames(world, 1);
  // The target moves on all three axes, so a camera that followed in y or z would be caught by the
  // exact checks below.
  target.transform().set_position({20, 50, 70});
  follow.target = engine::ObjectRef(target);
  // Ten seconds let the camera close in on x, which is compared with a tolerance; y and z must not
  // change at all.
  frames(world, 600);
  EXPECT_NEAR(cam.transform().position().x, 20, 0.01f);
  EXPECT_EQ(cam.transform().position().y, 3);
  EXPECT_EQ(cam.transform().position().z, -8);
  follow.target = {};
  frames(world, 2);  // no target: it stays
  EXPECT_NEAR(cam.transform().position().x, 20, 0.01f);
}

TEST(LineRenderControl, StretchesItsLineToTheTargetAndFacesIt) {
  engine::World world;
  engine::GameObject& target = world.create_object("Target");
  target.transform().set_position({0, 0, 5});
  engine::GameObject& o = world.create_object("Laser");
  o.transform().set_position({0, 0, 1});
  auto& line = o.add<engine::render::LineRenderer>();
  auto& control = o.add<LineRenderControl>();
  control.mat = std::make_shared<engine::render::Material>("beam");
  // The component has to get through a frame with its target unset, since it may be assigned
  // later.
  frames(world, 1);  // no target yet: the line is left alone
  EXPECT_LT(line.position_count(), 2);
  control.target = engine::ObjectRef(target);
  // Seen from the laser at (0, 0, 1) the target is now at (3, 0, 4), a distance of 5.
  target.transform().set_position({3, 0, 5});
  frames(world, 1);
  ASSERT_EQ(line.position_count(), 2);
  // The end point is in the laser's own space: the object turns to face the target, so the end
  // lies straight ahead at the distance, (0, 0, 5), and not at the target's world position.
  EXPECT_EQ(line.positions[1], Vec3(0, 0, 5));
  // The texture repeats by the length of the line, 5 along it and 1 across.
  EXPECT_EQ(control.mat->get_texture_scale("_DisTex"), engine::Vec2(5, 1));
  EXPECT_EQ(line.material, control.mat);
  const Vec3 f = o.transform().forward();
  // The direction (3, 0, 4) divided by its length 5 is (0.6, 0, 0.8).
  EXPECT_NEAR(f.x, 0.6f, 1e-4f);
  EXPECT_NEAR(f.z, 0.8f, 1e-4f);
}

TEST(Nl_DragObject, CarriesTheBodyUnderThePointerWithTheMainCameraWhenNoneIsSet) {
  engine::World world;
  // Cam is static and outlives a test, so it is cleared here to make the tool fall back on the
  // camera tagged MainCamera.
  Nl_DragObject::Cam = {};
  engine::GameObject& eye = world.create_object("Main Camera");
  eye.set_tag("MainCamera");
  eye.add<engine::render::Camera>();
  engine::GameObject& crate = world.create_object("Crate");
  crate.transform().set_position({0, 0, 10});
  crate.add<engine::physics::BoxCollider>().set_size({2, 2, 2});
  auto& body = crate.add<engine::physics::RigidBody>();
  auto& drag = crate.add<Nl_DragObject>();
  auto& input = world.service<engine::input::Input>();
  world.service<engine::physics::PhysicsWorld>();
  frames(world, 1);
  const engine::Vec2 centre{640, 400};
  input.inject_mouse_move(centre);
  // The key and the button are both down before the step, so the grab is complete within one
  // frame.
  input.inject_key("left alt", true);
  input.inject_mouse_button(1, true, centre);
  frames(world, 1);
  ASSERT_TRUE(drag.isTaken);
  EXPECT_FALSE(body.use_gravity());
  // The box is 2 deep and its near face is at 9, so a distance of 10 is measured to the object's
  // position and not to the point hit.
  EXPECT_NEAR(drag.distanceZ, 10, 0.05f);
  input.inject_mouse_move(centre + engine::Vec2(200, 0));
  frames(world, 5);
  const Vec3 carried = crate.transform().position();
  EXPECT_GT(carried.x, 1) << "it follows the pointer to the right";
  // The camera stands at the origin, so the length of the position is its distance. Moving
  // sideways keeps that at about 10, which means the crate swings around the camera and does not
  // slide along a flat plane.
  EXPECT_NEAR(glm::length(carried), 10, 0.5f) << "at its distance from the camera";
  // Letting go of the button is enough to drop the body; the key is still held.
  input.inject_mouse_button(1, false, centre);
  frames(world, 1);
  EXPECT_FALSE(drag.isTaken);
  EXPECT_TRUE(body.use_gravity());
}

}  // namespace
