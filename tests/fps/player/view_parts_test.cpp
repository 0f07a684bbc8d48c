/*
 * Tests the parts that place what the player sees: the gun in front of the camera, the bob and
 * kick animations, the landing dip and the third-person body. Each test drives the full rig
 * through scripted controls, steps frames and measures the outcome. Gun positions are compared in
 * the camera's own space, so the checks hold wherever the camera has been moved or turned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/character_controller.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/player/weapon_bob.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// Stands in for the game's camera controller: added after the rig, it moves and turns the
// main camera in its late update, a little more every frame, as the real one does.
class LateCameraMover : public engine::Behaviour {
 public:
  engine::ObjectRef camera;
  Vec3 step{0.0f};
  // The offset is taken afresh from the parent and scaled by the frame count, so it does not add
  // up. On the third call with the step used below it is 3 × (0.03, 0.02, −0.1) = (0.09, 0.06,
  // −0.3), with a turn of 21 degrees. A gun placed before this call would trail visibly behind.
  void late_update() override {
    ++frames_;
    const float n = static_cast<float>(frames_);
    camera->transform().set_position_and_rotation(camera->transform().parent()->position() + step * n,
                                                  math::angle_axis(7.0f * n, math::kUp));
  }

 private:
  int frames_ = 0;
};

class ViewPartsTest : public fps_test::PlayerTest {
 protected:
  fps::PlayerRig rig;

  void SetUp() override {
    rig = rig_on_floor();
    rig.input_map->scripted = true;
  }
  // Needs a selected gun in the rack, since the result is dereferenced without a check.
  fps::GunUnit& gun() { return *rig.rack->current(); }
  // At rest this equals the gun's hip_position, and with the sights up its aim_position, so the
  // tests can compare directly against those two fields.
  Vec3 holder_in_camera_space() const {
    return rig.main_camera->transform().inverse_transform_point(rig.weapons->transform().position());
  }
};

TEST_F(ViewPartsTest, TheGunSitsAtTheCameraWhereverTheControllerPutsIt) {
  EXPECT_NEAR(math::distance(holder_in_camera_space(), gun().hip_position), 0.0f, 1e-3f);
  EXPECT_NEAR(math::angle(rig.weapons->transform().rotation(), rig.main_camera->transform().rotation()), 0.0f, 0.01f);

  auto& controller = rig.main_camera->add<LateCameraMover>();
  controller.camera = rig.main_camera;
  controller.step = {0.03f, 0.02f, -0.1f};
  frames(3);
  EXPECT_NEAR(math::distance(holder_in_camera_space(), gun().hip_position), 0.0f, 1e-3f)
      << "placed after the controller's late update";

  // The controller keeps overriding the camera's rotation, so the gun must copy the camera itself
  // and not the look angles.
  rig.look->smoothing = 0;
  rig.input_map->look_delta = {35, -10};
  frames(1);
  EXPECT_NEAR(math::angle(rig.weapons->transform().rotation(), rig.main_camera->transform().rotation()), 0.0f, 0.01f);
}

TEST_F(ViewPartsTest, TheGunComesToTheEyeWithTheSights) {
  rig.rack->select_weapon(1);
  // Gives the weapon switch time to finish before the sights are asked for.
  frames(90);
  rig.input_map->zoom_held = true;
  frames(90);
  // Without zoom the gun would rest at the hip and the distance below would say nothing about
  // aiming.
  ASSERT_TRUE(rig.avatar->zoomed);
  EXPECT_NEAR(math::distance(holder_in_camera_space(), gun().aim_position), 0.0f, 2e-3f);
}

TEST_F(ViewPartsTest, WalkingBobsTheGunAndTheEye) {
  rig.input_map->move_y = 1;
  frames(20);
  // The minima start high and the maxima low, so the first sample replaces them.
  float side_min = 1, side_max = -1, eye_min = 1, eye_max = -1;
  for (int i = 0; i < 90; ++i) {
    world.step();
    const Vec3 bob = holder_in_camera_space() - gun().hip_position;
    side_min = std::min(side_min, bob.x);
    side_max = std::max(side_max, bob.x);
    eye_min = std::min(eye_min, rig.animations->camera_position_anim.y);
    eye_max = std::max(eye_max, rig.animations->camera_position_anim.y);
  }
  EXPECT_GT(side_max - side_min, rig.bob->bob_amount);
  // The swing from side to side must be wider than bob_amount but less than six times it, which
  // catches both a missing bob and a runaway one.
  EXPECT_LT(side_max - side_min, 3 * rig.bob->bob_amount * 2);
  EXPECT_LT(eye_min, -0.5f * rig.animations->walk_position_amount) << "the eye dips at each step";
  // The step motion only lowers the eye; it never lifts it above its resting height.
  EXPECT_LE(eye_max, 1e-6f);

  rig.input_map->move_y = 0;
  frames(120);
  EXPECT_NEAR(math::distance(holder_in_camera_space(), gun().hip_position), 0.0f, 2e-3f) << "at rest again";
  EXPECT_NEAR(rig.animations->camera_position_anim.y, 0.0f, 1e-3f);
}

TEST_F(ViewPartsTest, DisabledBobHidesTheFirstPersonGunAndShowsItAgain) {
  engine::GameObject* view = gun().view_model.get();
  ASSERT_TRUE(view->active_self());
  // Enabling and disabling act at once, so no frame is stepped before the checks.
  rig.bob->set_enabled(false);
  EXPECT_FALSE(view->active_self());
  for (int i = 0; i < static_cast<int>(rig.rack->weapons.size()); ++i)
    EXPECT_FALSE(rig.rack->gun(i)->view_model->active_self());
  rig.bob->set_enabled(true);
  EXPECT_TRUE(view->active_self());
  // Only the selected gun may come back. Showing every model again would draw the whole rack at
  // the camera.
  for (int i = 0; i < static_cast<int>(rig.rack->weapons.size()); ++i)
    if (i != rig.rack->current_weapon) {
      EXPECT_FALSE(rig.rack->gun(i)->view_model->active_self());
    }
}

TEST_F(ViewPartsTest, FireKickTiltsTheViewUpAndEasesBack) {
  fps::RigAnimations& anim = *rig.animations;
  world.step();
  anim.fire_kick(2.0f);
  world.step();
  // The camera subtracts the pitch part (a lower pitch looks up): a kick up is positive.
  EXPECT_GT(anim.camera_angle_anim.y, 0.0f);
  EXPECT_GT(anim.tilt().y, 0.0f);
  // One frame after a kick of 2 the tilt is above 0 but still below 2: the kick eases in instead
  // of jumping to its full size.
  EXPECT_LT(anim.tilt().y, 2.0f);
  frames(120);
  EXPECT_NEAR(anim.tilt().y, 0.0f, 1e-3f);
  EXPECT_NEAR(anim.camera_angle_anim.y, 0.0f, 1e-3f);
}

TEST_F(ViewPartsTest, ALandingDipsTheEyeByTheFall) {
  rig.input_map->jump_pressed = true;
  // Keeps the deepest dip over the jump and the landing. It has to be noticeable, yet no deeper
  // than max_land_dip however hard the fall.
  float lowest = 0;
  for (int i = 0; i < 90; ++i) {
    world.step();
    lowest = std::min(lowest, rig.animations->camera_position_anim.y);
  }
  EXPECT_LT(lowest, -0.01f);
  EXPECT_GE(lowest, -rig.animations->max_land_dip - 1e-6f);
  frames(60);
  EXPECT_NEAR(rig.animations->camera_position_anim.y, 0.0f, 1e-3f);
}

TEST_F(ViewPartsTest, TheBodyModelShowsOnlyInThirdPersonFacingTheView) {
  engine::GameObject* model = rig.model;
  EXPECT_FALSE(model->active_self()) << "hidden in first person";

  rig.look->smoothing = 0;
  rig.input_map->look_delta = {60, 0};
  // The turn is taken in first person, so the model must pick up the heading when it appears, not
  // only follow later turns.
  world.step();
  rig.look->third_person = true;
  world.step();
  EXPECT_TRUE(model->active_self());
  EXPECT_TRUE(rig.player_model->shown());
  const Vec3 forward = model->transform().forward();
  // A heading of 60 degrees gives a forward of (sin 60, cos 60), about (0.866, 0.5) in x and z.
  EXPECT_NEAR(forward.x, std::sin(60 * math::kDeg2Rad), 1e-3f);
  EXPECT_NEAR(forward.z, std::cos(60 * math::kDeg2Rad), 1e-3f);
  // The model's origin is at its feet, while the body's position is the middle of the capsule.
  const float feet = rig.body->transform().position().y - rig.mover->capsule->height() * 0.5f;
  EXPECT_NEAR(model->transform().position().y, feet, 1e-3f);

  // Orbiting idly turns the camera, not the body.
  rig.look->idle_rotate = true;
  rig.input_map->look_delta = {90, 0};
  world.step();
  // The camera has turned on by 90 degrees, but the body still faces 60.
  EXPECT_NEAR(model->transform().forward().x, std::sin(60 * math::kDeg2Rad), 1e-3f);

  auto* pose = model->get<fps::SoldierPose>();
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->anim_state, fps::kAnimIdle);
  rig.input_map->move_y = 1;
  frames(20);
  // The pose follows the mover: idle, then walk, then run once sprint is held as well.
  EXPECT_EQ(pose->anim_state, fps::kAnimWalk);
  rig.input_map->sprint_held = true;
  frames(5);
  EXPECT_EQ(pose->anim_state, fps::kAnimRun);

  rig.look->third_person = false;
  world.step();
  EXPECT_FALSE(model->active_self());
}

}  // namespace
