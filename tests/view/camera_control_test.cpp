/*
 * Drives the view camera through whole simulated frames and checks where it ends up, what state it
 * keeps and what it hands to the sights, look input, weapon bob and player model. The first two
 * tests call CameraControl methods directly, one of them in small worlds of its own. The rest use
 * the rig from RigFixture: a test writes input flags or camera fields, advances by steps or
 * seconds, then reads the result. Order matters there, since a written flag has no effect until a
 * step runs, and many tests first let the opening second after load pass.
 */
#include "view/camera_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "fps/layers.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/weapon_bob.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/view/rig_fixture.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// Signed angle in (-180, 180] of an Euler component in [0, 360).
float signed_angle(float degrees) { return -math::delta_angle(degrees, 0.0f); }

TEST(CameraClampAngle, KeepsTheSignedRemainderThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // Whole turns are dropped first and the sign is kept: 400 becomes 40, and -400 becomes -40,
  // which the lower limit raises to -25. An angle of -359 is less than a full turn, so it stays as
  // it is and does not become 1.
  const Case cases[] = {
      {30, -25, 85, 30},    {-60, -25, 85, -25},  {120, -25, 85, 85},   {400, -25, 85, 40},
      {-400, -25, 85, -25}, {-380, -90, 90, -20}, {725, -360, 360, 5},  {-725, -360, 360, -5},
      {360, -360, 360, 0},  {-359, -360, 360, -359}, {1e6f, -360, 360, std::fmod(1e6f, 360.0f)},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
        << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// Both tag and layer decide: a default or cover surface blocks when untagged, but a Usable or
// NoHitMark tag lets the camera through, as does the soldier layer. Each case builds a new world,
// so a wall from an earlier case cannot block a later one.
TEST(CameraLineOfSight, OnlyBlockingSurfacesPullTheCameraIn) {
  struct Case {
    const char* tag;
    int layer;
    bool wall;
    bool pulls;
  };
  const Case cases[] = {
      {"Untagged", fps::kLayerDefault, true, true}, {"Untagged", fps::kLayerCover, true, true},
      {"Usable", fps::kLayerDefault, true, false},  {"NoHitMark", fps::kLayerCover, true, false},
      {"Untagged", fps::kLayerSoldier, true, false}, {"Untagged", fps::kLayerDefault, false, false},
  };
  for (const Case& c : cases) {
    engine::World world;
    if (c.wall) {
      engine::GameObject& wall = world.create_object("Wall");
      wall.set_tag(c.tag);
      wall.set_layer(c.layer);
      wall.transform().set_position({0, 2, -3.25f});  // its face at z = -3
      wall.add<engine::physics::BoxCollider>().set_size({10, 10, 0.5f});
    }
    CameraControl& control = world.create_object("Camera").add<CameraControl>();
    control.zoomDistance = 6.5f;
    // No step runs between adding the collider and this call, so the query has to see a wall
    // placed in the same frame.
    const float correction = control.AdjustLineOfSight({0, 2, 0}, {0, 0, -1});
    const std::string what = std::string(c.tag) + " on layer " + std::to_string(c.layer);
    // The correction is negative, an amount to take off the wanted distance: 2.7 - 6.5 - 0.5 =
    // -4.3.
    if (c.pulls)  // the sphere's surface stops at the face: 2.7 of the 6.5, less the padding
      EXPECT_NEAR(correction, 2.7f - 6.5f - 0.5f, 0.1f) << what;
    else
      EXPECT_EQ(correction, 0.0f) << what;
  }
}

class CameraTest : public RigFixture {
 protected:
  fps::InputMap& in() { return *rig.input_map; }
  // One frame with the toggle going down, then held.
  void press_toggle() {
    in().camera_toggle_pressed = true;
    in().camera_toggle_held = true;
    step();
  }
  // The step after clearing the flag is what lets the controller see the change from held to
  // released, which is where a tap is told from a long hold.
  void release_toggle() {
    in().camera_toggle_held = false;
    step();
  }
  // Sets the mode directly, so no toggle press is involved that a later release could be matched
  // with. The three seconds let the smoothed distance settle behind the player.
  void enter_third_person() {
    camera->thirdPersonActive = true;
    run(3);
  }
};

TEST_F(CameraTest, FirstPersonEyeSitsOnTheBody) {
  run(1.5f);
  EXPECT_FALSE(camera->thirdPersonActive);
  EXPECT_LT(camera_reach(), 0.05f);
  EXPECT_NEAR(camera_position().y - body_position().y, rig.mover->mid_pos, 0.05f);
  EXPECT_LT(math::distance(rig.camera_parent->transform().position(), camera_position()), 1e-4f);
  EXPECT_FALSE(rig.look->third_person);
}

TEST_F(CameraTest, APauseHoldsTheViewAndRunsOnlyTheLandingSteps) {
  run(1.5f);
  world.set_time_scale(0);
  step();
  // Knock the camera off the eye: a running controller would put it straight back.
  rig.main_camera->transform().set_position(camera_position() + Vec3(0, 0.5f, 0));
  const Vec3 held = camera_position();
  in().camera_toggle_pressed = true;
  in().camera_toggle_held = true;
  // A false landState stands for a landing just made. The 7 below is a marker that the landing
  // step must overwrite with gunDown.
  camera->landState = false;
  rig.sights->jump_offset = 7;
  step(5);
  EXPECT_EQ(camera_position(), held);
  EXPECT_FALSE(camera->thirdPersonActive) << "the toggle is not read while paused";
  EXPECT_TRUE(camera->landState) << "the landing arm runs while paused";
  // Scaled time stands still in the pause, so the start time still equals now() after five steps.
  EXPECT_FLOAT_EQ(camera->landStartTime, now());
  EXPECT_EQ(rig.sights->jump_offset, camera->gunDown);

  // The toggle is let go before time runs again, so the check below also shows that a press made
  // during the pause is not carried over.
  in().camera_toggle_held = false;
  world.set_time_scale(1);
  step(2);
  EXPECT_NEAR(camera_position().y, held.y - 0.5f, 0.01f) << "back on the eye";
  EXPECT_FALSE(camera->thirdPersonActive);
}

TEST_F(CameraTest, TheRestReturnIsFastDuringTheFirstSecondAfterLoad) {
  struct Case {
    float at;  // seconds after load
    bool underwater;
    float speed;
  };
  // Times must ascend, because run() takes a duration and each case advances from where the last
  // one stopped.
  const Case cases[] = {{0.1f, false, 32}, {0.9f, false, 32}, {1.5f, false, 4}, {2.0f, true, 2}};
  for (const Case& c : cases) {
    run(c.at - now());
    camera->viewUnderwater = c.underwater;
    rig.main_camera->transform().set_local_rotation(math::euler(0, 0, 30));
    step();
    EXPECT_FLOAT_EQ(camera->returnSpeedAmt, c.speed) << "at " << c.at;
    const float roll = signed_angle(rig.main_camera->transform().local_euler_angles().z);
    // One frame at 60 per second removes speed/60 of the roll: from 30 degrees, speed 32 leaves
    // 14, speed 4 leaves 28 and speed 2 leaves 29. The 0.6 tolerance still tells the last two
    // apart.
    const float expected = 30.0f * (1.0f - c.speed / 60.0f);
    EXPECT_NEAR(roll, expected, 0.6f) << "at " << c.at;
  }
}

TEST_F(CameraTest, AfterMovingTimeTheBodyIsFollowedUnsmoothedAndTheGunGetsNoDip) {
  run(1.5f);
  camera->movingTime = now();
  camera->landState = false;  // as if just landed: the dip runs during the window
  rig.root->transform().set_position({2, 0, 0});
  step();
  EXPECT_NEAR(math::distance(camera->tempLerpPos, body_position()), 0, 1e-3f);
  EXPECT_EQ(camera->lerpSpeedAmt, 0);
  bool dipped = false;
  // With the step above, 41 frames take about 0.68 s, just short of the window's end. The dip is
  // computed all the while, but the sights must not receive it.
  for (int i = 0; i < 40; ++i) {  // inside the 0.75 s
    step();
    dipped |= camera->gunDown != 0;
    EXPECT_EQ(rig.sights->jump_offset, 0) << "frame " << i;
  }
  EXPECT_TRUE(dipped);

  run(0.5f);  // past the window
  rig.root->transform().set_position({4, 0, 0});
  camera->landState = false;
  step();
  // The body jumped two units in one frame, so a smoothed position must still lag well behind it.
  EXPECT_GT(math::distance(camera->tempLerpPos, body_position()), 0.5f) << "smoothed again";
  step(3);
  EXPECT_NE(camera->gunDown, 0);
  EXPECT_EQ(rig.sights->jump_offset, camera->gunDown);
}

TEST_F(CameraTest, APressEntersThirdPersonAtOnceAndATapReturns) {
  run(1.5f);
  press_toggle();
  EXPECT_TRUE(camera->thirdPersonActive);
  EXPECT_TRUE(camera->tpState) << "set up in the same frame";
  EXPECT_FALSE(rig.bob->enabled());
  EXPECT_TRUE(rig.look->third_person);
  release_toggle();
  EXPECT_FALSE(camera->tpSwitching) << "the entering press's release does not leave";
  run(2);
  EXPECT_TRUE(camera->thirdPersonActive);
  EXPECT_GT(camera_reach(), 3.0f) << "behind the player";

  press_toggle();
  release_toggle();
  ASSERT_TRUE(camera->tpSwitching);
  float last = camera->smoothedDistance;
  int frames = 0;
  // Leaving resets smoothedDistance to 0, so the value from before each step is kept in last. The
  // cap of 1200 frames, about 20 s, turns a camera that does not return into a failure instead of
  // an endless loop.
  while (camera->thirdPersonActive && frames < 1200) {
    last = camera->smoothedDistance;
    step();
    ++frames;
  }
  ASSERT_FALSE(camera->thirdPersonActive);
  // The return ends on the frame the smoothed distance comes below 0.65 + 0.2.
  EXPECT_GE(last, 0.85f);
  // Repeats the controller's smoothing step to show that the exit came on the first frame below
  // the threshold. With f = 0.15 and a target of 0.65, a distance of 0.88 would become 0.8455 and
  // end the return.
  const float f = std::min(1.0f, 9.0f * world.time().smooth_delta_time);
  EXPECT_LT(math::lerp(last, camera->tpModeSwitchZoomDist, f), 0.85f);
  EXPECT_EQ(camera->smoothedDistance, 0);
  EXPECT_FLOAT_EQ(rig.player_model->tp_switch_time, now());
  EXPECT_FALSE(camera->tpSwitching);

  // Entering sets tpState up in the same frame, but leaving takes one more step to undo it and
  // give the bob and look input back.
  step();
  EXPECT_FALSE(camera->tpState);
  EXPECT_TRUE(rig.bob->enabled());
  EXPECT_EQ(rig.bob->side, 0);
  EXPECT_FALSE(rig.look->third_person);
  EXPECT_LT(camera_reach(), 0.05f);
}

TEST_F(CameraTest, HoldingTheToggleOrbitsAndTheScrollZoomStaysInItsLimits) {
  enter_third_person();
  press_toggle();
  run(0.1f);
  EXPECT_FALSE(camera->rotating);
  run(0.2f);
  EXPECT_TRUE(camera->rotating);
  EXPECT_TRUE(camera->idleRotating);
  EXPECT_TRUE(rig.look->idle_rotate);
  EXPECT_LT(math::angle(rig.main_camera->transform().rotation(), camera->camRotation), 0.01f)
      << "the orbit places the camera";

  auto& input = world.service<engine::input::Input>();
  const float before = camera->zoomDistance;
  input.inject_wheel(1);
  step();
  EXPECT_LT(camera->zoomDistance, before) << "scrolling up comes closer";
  input.inject_wheel(100);
  step();
  EXPECT_FLOAT_EQ(camera->zoomDistance, camera->minZoom);
  // Ending at maxZoom matters for the last check: a scroll of 100 read after the release would
  // visibly bring the camera closer.
  input.inject_wheel(-100);
  step();
  EXPECT_FLOAT_EQ(camera->zoomDistance, camera->maxZoom);

  run(0.5f);  // held past a tap's length
  release_toggle();
  EXPECT_FALSE(camera->rotating);
  EXPECT_FALSE(camera->tpSwitching) << "a long hold is no tap";
  input.inject_wheel(100);
  step();
  EXPECT_FLOAT_EQ(camera->zoomDistance, camera->maxZoom) << "the scroll works only while orbiting";
}

TEST_F(CameraTest, HoldingTheToggleWithTheSightsUpDoesNotOrbit) {
  enter_third_person();
  in().zoom_held = true;
  step();
  ASSERT_TRUE(rig.avatar->zoomed);
  press_toggle();
  // Longer than the hold that starts an orbit in the previous test, so the raised sights are what
  // prevents it here.
  run(0.6f);
  EXPECT_FALSE(camera->rotating);
  EXPECT_FLOAT_EQ(camera->zoomDistance, camera->minZoom) << "the sights pull the camera close";
  in().zoom_held = false;
  run(0.2f);
  EXPECT_TRUE(camera->rotating) << "still held, sights down";
  EXPECT_FLOAT_EQ(camera->zoomDistance, camera->maxZoom * 0.65f) << "the saved distance comes back";
}

TEST_F(CameraTest, ThirdPersonPitchStaysWithinItsLimits) {
  enter_third_person();
  struct Case {
    float pitch, recoil, vertical;
  };
  // Recoil is added before the clamp: 80 + 40 = 120 is cut to 85. A pitch of -400 loses its full
  // turn, leaving -40, and stops at -25.
  const Case cases[] = {{-60, 0, -25}, {-25, 0, -25}, {30, 0, 30}, {80, 0, 80}, {80, 40, 85}, {-400, 0, -25}};
  for (const Case& c : cases) {
    rig.look->pitch = c.pitch;
    rig.look->recoil_pitch = c.recoil;
    step();
    EXPECT_FLOAT_EQ(camera->vertical, c.vertical) << "pitch " << c.pitch << " recoil " << c.recoil;
  }
  rig.look->pitch = -70;
  rig.look->recoil_pitch = 0;
  run(3);
  // Looking down is a negative pitch but a positive Euler x, hence the minus sign. The limit
  // applies to vertical within one step, while the camera itself needs the three seconds to catch
  // up.
  const float camera_pitch = -signed_angle(rig.main_camera->transform().euler_angles().x);
  EXPECT_NEAR(camera_pitch, -25, 0.5f) << "the orbiting camera settles at the limit";
}

class CameraWallTest : public CameraTest, public ::testing::WithParamInterface<const char*> {};

// The wall fills z from -3 to -2.5, so a reach under 2.5 is in front of it and one over 4 is well
// past its back.
TEST_P(CameraWallTest, OnlyAPlainWallPullsTheThirdPersonCameraIn) {
  // The player faces +z; the camera orbits behind, towards -z.
  engine::GameObject& wall = box("Wall", {0, 2, -2.75f}, {20, 10, 0.5f});
  wall.set_tag(GetParam());
  enter_third_person();
  const bool plain = std::string(GetParam()) == "Untagged";
  if (plain) {
    EXPECT_LT(camera->targetDistance, 0);
    EXPECT_LT(camera_reach(), 2.5f) << "in front of the wall";
  } else {
    EXPECT_EQ(camera->targetDistance, 0);
    EXPECT_GT(camera_reach(), 4.0f) << "through the " << GetParam() << " object";
  }
}

// The same three tags as in CameraLineOfSight, here checked through the whole rig. Without this
// line the TEST_P body would not run at all.
INSTANTIATE_TEST_SUITE_P(Tags, CameraWallTest, ::testing::Values("Untagged", "Usable", "NoHitMark"));

TEST_F(CameraTest, AGunThatZoomsInFirstPersonLeavesThirdPersonWhileZoomed) {
  fps::GunUnit* gun = rig.rack->current();
  ASSERT_NE(gun, nullptr);
  gun->zoom_in_third_person_as_first = true;
  enter_third_person();
  in().zoom_held = true;
  step();
  ASSERT_TRUE(rig.avatar->zoomed);
  EXPECT_FALSE(camera->thirdPersonActive);
  // Remembers that third person was left for the sights, so that lowering them brings it back.
  EXPECT_TRUE(camera->tpScopeState);
  step();
  EXPECT_FALSE(camera->tpState) << "first person while the sights are up";
  EXPECT_LT(camera_reach(), 0.05f);
  in().zoom_held = false;
  run(0.5f);
  ASSERT_FALSE(rig.avatar->zoomed);
  EXPECT_TRUE(camera->thirdPersonActive) << "back on unzoom";
  EXPECT_FALSE(camera->tpScopeState);

  // The same gun with the flag off is the counterpart: the view must now stay in third person.
  gun->zoom_in_third_person_as_first = false;
  in().zoom_held = true;
  run(0.5f);
  ASSERT_TRUE(rig.avatar->zoomed);
  EXPECT_TRUE(camera->thirdPersonActive) << "other guns zoom in third person";
}

TEST_F(CameraTest, ARigWithoutItsPartsIsReportedOnceAndLeftAlone) {
  // Starts before the stray camera exists, so a report made while it is being added is caught too.
  engine::Log::Capture log;
  engine::GameObject& stray = world.create_object("StrayCamera");
  CameraControl& c = stray.add<CameraControl>();
  // Three frames, so a report repeated each frame would be counted more than once.
  step(3);
  int reports = 0;
  for (const std::string& line : log.lines()) reports += line.find("StrayCamera") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(stray.transform().position(), Vec3(0.0f));
  EXPECT_FALSE(c.tpState);
}

}  // namespace
