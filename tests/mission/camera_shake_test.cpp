// The explosion's camera shake: it moves the camera, fades, ends where it began, and
// never fights the controller that places the camera.
#include "mission/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/world.h"

namespace {

using engine::Vec3;

// Steps a bare world holding one camera and its shake, and compares the camera's local position
// with the place it was given. The shake switches itself off when idle, is woken by Shake, and
// must add its offset to the current placement without letting offsets pile up.
class CameraShakeTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::GameObject& camera = world.create_object("MainCamera");
  CameraShake& shake = camera.add<CameraShake>();
};

TEST_F(CameraShakeTest, IdleItTurnsItselfOffAndLeavesTheCameraAlone) {
  camera.transform().set_local_position({1, 2, 3});
  world.step();
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(camera.transform().local_position(), Vec3(1, 2, 3));
}

TEST_F(CameraShakeTest, ShakesThenComesBackExactly) {
  // Lets the idle shake switch itself off first, so the call below also has to wake it.
  world.step();
  camera.transform().set_local_position({1, 2, 3});
  shake.Shake();
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    world.step();
    const float off = engine::math::distance(camera.transform().local_position(), Vec3(1, 2, 3));
    // Fading: never more than the strength left.
    EXPECT_LE(off, shake.magnitude * shake.remaining / shake.duration + 1e-5f) << "frame " << i;
    largest = std::max(largest, off);
  }
  // The fading bound alone would be met by a shake that never moved the camera.
  EXPECT_GT(largest, 0.02f);
  world.step();
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(camera.transform().local_position(), Vec3(1, 2, 3));
}

TEST_F(CameraShakeTest, ACameraPlacedEveryFrameIsOffsetFromWhereItWasPlaced) {
  shake.Shake();
  for (int i = 0; i < 10; ++i) {
    // A base remembered from the first frame would leave the camera up to 9 units behind by the
    // last one.
    const Vec3 placed(static_cast<float>(i), 0, 0);  // a controller moves the camera each frame
    camera.transform().set_local_position(placed);
    world.step();
    EXPECT_LE(engine::math::distance(camera.transform().local_position(), placed), shake.magnitude + 1e-5f);
  }
}

TEST_F(CameraShakeTest, ANewShakeRestartsAtFullStrengthAndPausedTimeHoldsIt) {
  shake.Shake();
  for (int i = 0; i < 20; ++i) world.step();
  EXPECT_LT(shake.remaining, 0.25f);
  shake.Shake();
  EXPECT_EQ(shake.remaining, shake.duration);
  world.set_time_scale(0);
  // The sample is taken after one paused frame, so the comparison covers frames that run while no
  // time passes.
  world.step();
  const Vec3 held = camera.transform().local_position();
  for (int i = 0; i < 10; ++i) world.step();
  EXPECT_EQ(camera.transform().local_position(), held);
  EXPECT_TRUE(shake.enabled());
}

}  // namespace
