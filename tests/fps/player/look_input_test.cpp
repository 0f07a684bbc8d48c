/*
 * Drives the look component on a small two-object rig and checks both the angles it keeps and the
 * rotation it gives the camera parent. A typical test builds the rig, writes degrees into the
 * input map, steps the world, then reads yaw, pitch, recoil or the forward vector. Tests that need
 * exact angles set smoothing to zero, while those about lag or leftover motion give it a positive
 * value and run extra frames to let it settle.
 */
#include <gtest/gtest.h>

#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// A camera parent under a root, looked by a scripted input map.
class LookTest : public fps_test::PlayerTest {
 protected:
  engine::GameObject* root = nullptr;
  engine::GameObject* camera_parent = nullptr;
  fps::InputMap* map = nullptr;
  fps::LookInput* look = nullptr;

  void build(float root_yaw = 0.0f) {
    // The batch stays open for the full build, so the input map is linked and marked scripted
    // before it closes.
    engine::World::Batch batch(world);
    root = &world.create_object("Player");
    root->transform().set_rotation(math::angle_axis(root_yaw, math::kUp));
    map = &root->add<fps::InputMap>();
    map->scripted = true;
    camera_parent = &world.create_object("CameraRig", root);
    look = &camera_parent->add<fps::LookInput>();
    look->input_map = map;
  }
  void look_by(Vec2 degrees, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Written again before each step because a step uses the delta up. At sensitivity 1, {10, 0}
      // over 3 frames asks for 30 degrees.
      map->look_delta = degrees;
      world.step();
    }
  }
  Vec3 forward() const { return camera_parent->transform().forward(); }
};

TEST_F(LookTest, SensitivityComesFromTheProfileAndIsNeverWritten) {
  struct Case {
    bool stored;
    float value;
    float expected;
  };
  // For 10 degrees of input the cases turn the view by 10, 15 and 1 degrees. The first also shows
  // that a missing key gives 1 and stays missing.
  for (const Case& c : {Case{false, 0, 1.0f}, Case{true, 1.5f, 1.5f}, Case{true, 0.1f, 0.1f}}) {
    SCOPED_TRACE(c.value);
    profile.store.delete_all();
    if (c.stored) profile.store.set_float(fps::kLookSensitivityKey, c.value);
    build();
    world.step();
    EXPECT_FLOAT_EQ(look->sensitivity, c.expected);
    EXPECT_EQ(profile.store.has_key(fps::kLookSensitivityKey), c.stored);

    look->smoothing = 0;
    const float before = look->yaw;
    look_by({10, 0});
    EXPECT_NEAR(look->yaw - before, 10 * c.expected, 1e-3f);
    world.destroy(*root);
    world.step();
  }
}

TEST_F(LookTest, SmoothedLookArrivesAtTheFullTurnAndPitchIsClamped) {
  build();
  look->smoothing = 0.05f;
  look_by({30, 0});
  EXPECT_GT(look->yaw, 0.0f);
  EXPECT_LT(look->yaw, 30.0f) << "smoothing trails the input";
  look_by({0, 0}, 60);
  EXPECT_NEAR(look->yaw, 30.0f, 0.01f);

  // Far past the limit: 30 frames of 200 degrees ask for 6000, yet pitch stops at max_pitch.
  look_by({0, 200}, 30);
  EXPECT_NEAR(look->pitch, look->max_pitch, 0.01f);
  look_by({0, -400}, 60);
  EXPECT_NEAR(look->pitch, look->min_pitch, 0.01f);
}

TEST_F(LookTest, ViewTurnsByYawThenPitch) {
  build();
  look->smoothing = 0;
  look_by({90, 30});
  // Yaw 90 faces +x; pitch 30 raises the view.
  const Vec3 f = forward();
  EXPECT_NEAR(f.x, std::cos(30 * math::kDeg2Rad), 1e-4f);
  EXPECT_NEAR(f.y, std::sin(30 * math::kDeg2Rad), 1e-4f);
  EXPECT_NEAR(f.z, 0.0f, 1e-4f);
  EXPECT_NEAR(camera_parent->transform().right().y, 0.0f, 1e-4f) << "no roll";
  EXPECT_NEAR(look->horizontal_delta, 90.0f, 1e-3f);
  EXPECT_NEAR(look->vertical_delta, 30.0f, 1e-3f);
  // The deltas describe the latest frame, so a step without input brings them back to zero.
  look_by({0, 0});
  EXPECT_FLOAT_EQ(look->horizontal_delta, 0.0f);
}

TEST_F(LookTest, RecoilKicksTheViewAndEasesBack) {
  build();
  look->smoothing = 0;
  world.step();
  look->kick(4, 1);
  world.step();
  EXPECT_GT(look->recoil_pitch, 0.0f);
  EXPECT_LT(look->recoil_pitch, 4.0f);
  EXPECT_GT(forward().y, 0.0f) << "the kick raises the view";
  EXPECT_GT(forward().x, 0.0f);
  EXPECT_FLOAT_EQ(look->pitch, 0.0f) << "the aim itself does not climb";
  for (int i = 0; i < 120; ++i) world.step();
  EXPECT_NEAR(look->recoil_pitch, 0.0f, 1e-3f);
  EXPECT_NEAR(look->recoil_yaw, 0.0f, 1e-3f);
  EXPECT_NEAR(forward().y, 0.0f, 1e-4f);
}

TEST_F(LookTest, ThirdPersonLeavesTheRotationToTheCamera) {
  build();
  look->smoothing = 0;
  look->third_person = true;
  const engine::Quat before = camera_parent->transform().rotation();
  look_by({45, 10});
  EXPECT_NEAR(look->yaw, 45.0f, 1e-3f) << "the orbit reads the angles";
  EXPECT_NEAR(math::angle(camera_parent->transform().rotation(), before), 0.0f, 1e-3f);
}

TEST_F(LookTest, AnglesWrittenFromOutsideAreTakenAtOnce) {
  build();
  look->smoothing = 0.1f;
  // Turning for thirty frames leaves smoothed motion in progress, which the outside write has to
  // cancel.
  look_by({20, 0}, 30);
  look->yaw = 200;  // the camera controller hands the view back
  look->pitch = -15;
  world.step();
  // The value stays as written and is not wrapped to -160.
  EXPECT_FLOAT_EQ(look->yaw, 200.0f);
  EXPECT_FLOAT_EQ(look->pitch, -15.0f);
  look_by({0, 0}, 30);
  EXPECT_NEAR(look->yaw, 200.0f, 1e-3f) << "not smoothed back to the old aim";
}

TEST_F(LookTest, StartsFromTheRigHeadingAndTurnsWithTheRoot) {
  build(120.0f);
  world.step();
  EXPECT_NEAR(look->yaw, 120.0f, 1e-3f);
  EXPECT_NEAR(math::angle(camera_parent->transform().rotation(), root->transform().rotation()), 0.0f, 0.01f);

  root->transform().set_rotation(math::angle_axis(-30.0f, math::kUp));  // the spawn code turns the player
  world.step();
  EXPECT_NEAR(look->yaw, -30.0f, 1e-3f);
  // Yaw is a world heading, so -30 gives a forward x of sin(-30) = -0.5.
  EXPECT_NEAR(forward().x, -0.5f, 1e-3f);
}

TEST_F(LookTest, ResetClearsMotionRecoilAndStoredRotations) {
  build();
  look->smoothing = 0.1f;
  look_by({25, 15}, 3);
  // No step runs between the kick and the checks, so reset itself must clear the recoil and the
  // pending turn.
  look->kick(3, 2);
  look->reset(10, -5);
  EXPECT_FLOAT_EQ(look->yaw, 10.0f);
  EXPECT_FLOAT_EQ(look->pitch, -5.0f);
  EXPECT_FLOAT_EQ(look->recoil_pitch, 0.0f);
  EXPECT_FLOAT_EQ(look->recoil_yaw, 0.0f);
  EXPECT_FLOAT_EQ(look->horizontal_delta, 0.0f);
  EXPECT_EQ(look->original_rotation, math::kIdentity);
  look_by({0, 0}, 30);
  EXPECT_NEAR(look->yaw, 10.0f, 1e-3f) << "no motion left over";
  EXPECT_NEAR(look->pitch, -5.0f, 1e-3f);
}

TEST_F(LookTest, PausedGameDoesNotTurn) {
  build();
  look->smoothing = 0;
  world.set_time_scale(0);
  world.step();
  // Five frames ask for 200 degrees of yaw and 100 of pitch, and none of it may reach the angles
  // at time scale zero.
  look_by({40, 20}, 5);
  EXPECT_FLOAT_EQ(look->yaw, 0.0f);
  EXPECT_FLOAT_EQ(look->pitch, 0.0f);
}

}  // namespace
