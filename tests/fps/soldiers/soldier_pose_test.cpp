/*
 * Checks that a soldier's body moves as its animation state says. An integer parameter and an
 * attack trigger drive the animator, and the pose turns the shown state into joint and rifle
 * movement. The tests set a state, run enough frames for it to settle and then measure angles or
 * positions. They also cover a pose without an animator, which reads its own state field, the fall
 * to the ground, and a model built to a given height and colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_model.h"
#include "fps/soldiers/soldier_pose.h"
#include "soldier_scene.h"

using test::Soldier;

namespace {

namespace m = engine::math;

class SoldierPoseTest : public test::SoldierScene {
 protected:
  // Peak-to-peak swing of a limb about the body's side axis over `n` frames, in degrees.
  float swing(const engine::ObjectRef& joint, int n) {
    // These start at the opposite ends of what asin can return, so the first sample replaces both.
    // That needs n to be at least 1.
    float lo = 90, hi = -90;
    for (int i = 0; i < n; ++i) {
      frames(1);
      // Turns the limb's hanging direction by the joint's rotation. Its z part is the sine of the
      // swing, so 0.5 means 30 degrees forward.
      engine::Vec3 along = m::rotate(joint->transform().local_rotation(), m::kDown);
      // Rounding can push the value slightly past 1, where asin would return NaN; the clamp
      // prevents that.
      float a = std::asin(m::clamp(along.z, -1.0f, 1.0f)) * m::kRad2Deg;
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    return hi - lo;
  }
  // The 60 frames let the change of state finish, so that a measurement made afterwards sees only
  // the new state.
  void settle(fps::SoldierPose& pose, engine::anim::Animator& animator, int state) {
    animator.set_integer(fps::kAnimStateParameter, state);
    frames(60);
    (void)pose;
  }
};

TEST_F(SoldierPoseTest, AnimatorControllerSwitchesStatesByAnimState) {
  Soldier s = soldier("S", {0, 0, 0}, 2);
  engine::anim::Animator& a = *s.body.animator;
  frames(1);
  EXPECT_EQ(a.current_state_name(), "idle");
  // Indexed by the AnimState value, so the order of the names matters.
  const char* names[] = {"idle", "walk", "run", "shoot"};
  // The sequence goes up, down and straight between distant states. It ends on 3 because the
  // attack check below expects to return to "shoot".
  for (int state : {2, 1, 3, 0, 3}) {
    a.set_integer(fps::kAnimStateParameter, state);
    frames(30);
    EXPECT_EQ(a.current_state_name(), names[state]) << state;
  }
  // "Attack" plays the short fire state and returns to the state "AnimState" names.
  a.set_trigger(fps::kAttackTrigger);
  frames(1);
  EXPECT_EQ(a.current_state_name(), fps::kFireStateName);
  frames(30);
  EXPECT_EQ(a.current_state_name(), "shoot");
}

TEST_F(SoldierPoseTest, LegsSwingMoreAsTheSoldierGoesFaster) {
  Soldier s = soldier("S", {0, 0, 0}, 2);
  fps::SoldierPose& pose = *s.body.pose;
  engine::anim::Animator& a = *s.body.animator;
  frames(1);
  settle(pose, a, fps::kAnimIdle);
  // The window has to contain a whole stride; with too few frames the peak-to-peak value would
  // come out too small.
  float idle = swing(pose.left_leg, 90);
  settle(pose, a, fps::kAnimWalk);
  float walk = swing(pose.left_leg, 90);
  settle(pose, a, fps::kAnimRun);
  float run = swing(pose.left_leg, 90);
  EXPECT_LT(idle, 1.0f);
  EXPECT_GT(walk, 35.0f);
  EXPECT_GT(run, walk + 15.0f);
  // Running leans the body forward (its top toward +z).
  EXPECT_GT(pose.torso->transform().up().z, 0.15f);
}

TEST_F(SoldierPoseTest, ShootingRaisesTheRifleToTheShoulderAlongTheFacing) {
  Soldier s = soldier("S", {0, 0, 0}, 2);
  // With a facing other than +z, the rifle can line up only by following the soldier and not a
  // world axis.
  s.root->transform().set_euler_angles({0, 90, 0});  // facing +x
  fps::SoldierPose& pose = *s.body.pose;
  frames(1);
  settle(pose, *s.body.animator, fps::kAnimIdle);
  float low = pose.rifle->transform().position().y;
  // The dot product of two unit vectors is the cosine of the angle between them: the 0.99 below
  // allows about 8 degrees, and 0.95 is about 18.
  float low_alignment = m::dot(pose.rifle->transform().forward(), s.root->transform().forward());
  settle(pose, *s.body.animator, fps::kAnimShoot);
  float raised = pose.rifle->transform().position().y;
  EXPECT_GT(raised, low + 0.1f);
  EXPECT_GT(raised, 1.3f);
  EXPECT_GT(m::dot(pose.rifle->transform().forward(), s.root->transform().forward()), 0.99f);
  EXPECT_LT(low_alignment, 0.95f);
  // The hands stay at the rifle.
  engine::GameObject* hand = pose.right_arm->find("Elbow/Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_LT(m::distance(hand->transform().position(), pose.rifle->transform().position()), 0.25f);

  // The fire state kicks the rifle back, then it returns.
  engine::Vec3 rest = pose.rifle->transform().local_position();
  s.body.animator->set_trigger(fps::kAttackTrigger);
  frames(2);
  EXPECT_LT(pose.rifle->transform().local_position().z, rest.z - 0.02f);
  frames(40);
  EXPECT_NEAR(pose.rifle->transform().local_position().z, rest.z, 0.005f);
}

TEST_F(SoldierPoseTest, WithoutAnAnimatorThePoseReadsItsOwnState) {
  engine::GameObject& holder = world.create_object("ThirdPersonBody");
  fps::SoldierPose& pose = fps::build_soldier_model(holder, {});
  EXPECT_FALSE(pose.animator);
  frames(30);
  EXPECT_LT(swing(pose.right_leg, 60), 1.0f);
  pose.anim_state = fps::kAnimRun;
  frames(30);
  EXPECT_EQ(pose.shown_state(), fps::kAnimRun);
  EXPECT_GT(swing(pose.right_leg, 60), 50.0f);
}

TEST_F(SoldierPoseTest, FallTipsTheBodyOverAndSettlesItOnTheGround) {
  Soldier s = soldier("S", {2, 0, 0}, 2);
  fps::SoldierPose& pose = *s.body.pose;
  frames(5);
  pose.fall(90);  // toward +x
  frames(21);     // about half way: still going
  float half = m::angle(m::kUp, pose.transform().up());
  // The two bounds show a gradual fall: the body has left the upright but is not yet down.
  EXPECT_GT(half, 5.0f);
  EXPECT_LT(half, 80.0f);
  frames(40);
  engine::Vec3 up = pose.transform().up();
  EXPECT_NEAR(up.x, 1.0f, 0.02f);
  engine::Vec3 head = pose.head->transform().position();
  // The soldier stood at x = 2, so the head must lie at least 1.3 further along the fall.
  EXPECT_GT(head.x, 3.3f);   // lies along the fall direction, feet where it stood
  EXPECT_LT(head.y, 0.45f);  // on the ground
  EXPECT_GT(head.y, 0.0f);
  engine::Vec3 still = head;
  frames(60);
  EXPECT_LT(m::distance(pose.head->transform().position(), still), 0.02f);
  // Direction 0 would tip the body toward +z and bring up.x to about 0, so a second fall that took
  // effect would show.
  pose.fall(0);  // a second fall changes nothing
  frames(10);
  EXPECT_NEAR(pose.transform().up().x, 1.0f, 0.02f);
}

TEST_F(SoldierPoseTest, ModelFollowsTheLooksHeightAndColours) {
  fps::SoldierLook look;
  look.height = 2.0f;
  look.uniform = {0.1f, 0.2f, 0.6f, 1};
  engine::GameObject& holder = world.create_object("Tall");
  fps::SoldierPose& pose = fps::build_soldier_model(holder, look);
  frames(1);
  // Collects the highest point over all the meshes, as no single part stands for the soldier's
  // height.
  float top = 0;
  bool uniform_used = false;
  for (auto* r : pose.game_object().get_all_in_children<engine::render::MeshRenderer>()) {
    top = std::max(top, r->world_bounds().max().y);
    uniform_used = uniform_used || r->material->color == look.uniform;
  }
  EXPECT_NEAR(top, 2.0f, 0.06f);
  EXPECT_TRUE(uniform_used);
  for (const engine::ObjectRef* j : {&pose.hips, &pose.torso, &pose.head, &pose.left_arm, &pose.right_arm,
                                     &pose.left_leg, &pose.right_leg, &pose.rifle})
    EXPECT_TRUE(*j);
}

}  // namespace
