/*
 * Tests how the player's walker turns controls, stored settings and gun weight into speed, stance,
 * lean and jumps. The first fixture wires only a mover to a weapon rack, so the speed formula can
 * be checked as plain arithmetic. The second builds the full rig on a floor, writes the control
 * fields directly, steps the world and reads the results back from the mover, the capsule and the
 * body's transform. Stance, lean and speed changes take several frames, so the number of frames
 * stepped before a check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/physics/character_controller.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::Vec3;
using fps::PlayerMover;

// The speed rule needs only a walker and a rack: no capsule, no physics.
class SpeedRuleTest : public fps_test::PlayerTest {
 protected:
  engine::GameObject* holder = nullptr;
  fps::WeaponRack* rack = nullptr;
  PlayerMover* mover = nullptr;

  // Needs holder and rack to be set, so it can run inside build() or after it, not before. The
  // link goes both ways, gun to rack and rack to gun, and guns take rack slots in the order they
  // are added.
  fps::GunUnit& add_gun(float weight) {
    engine::GameObject& o = world.create_object("Gun", holder);
    auto& gun = o.add<fps::GunUnit>();
    gun.weight = weight;
    gun.rack = rack;
    rack->weapons.emplace_back(gun);
    return gun;
  }
  // The batch spans all the creation and wiring, so the mover and rack already point at each other
  // when it ends. An empty weight leaves the rack without a gun, which is a different case from a
  // gun that weighs 0.
  void build(std::optional<float> weight) {
    engine::World::Batch batch(world);
    holder = &world.create_object("Weapons");
    rack = &holder->add<fps::WeaponRack>();
    if (weight) add_gun(*weight);
    mover = &world.create_object("FpsPlayer").add<PlayerMover>();
    mover->weapon_rack = rack;
    rack->mover = mover;
  }
};

TEST_F(SpeedRuleTest, WalkSpeedIsBaseTimesStoredFactorTimesWhatTheWeightLeaves) {
  struct Case {
    const char* what;
    std::optional<float> base;         // none: the default 19
    std::optional<float> player_sen;   // none: absent from the profile
    std::optional<float> weight;       // none: no gun in the rack
    float expected;
  };
  const Case cases[] = {
      {"defaults", {}, {}, 0.0f, 19.0f * 0.5f},
      {"stored factor and weight", {}, 0.8f, 20.0f, 19.0f * 0.8f * 0.8f},
      {"the game's base speed", 25.0f, 0.5f, 50.0f, 6.25f},
      {"no weapon at all", {}, 1.0f, {}, 19.0f},
      {"a weight past 100 % stops, never reverses", {}, 0.5f, 150.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store outlives each case, so a factor left from the previous row would hide the default.
    profile.store.delete_all();
    if (c.player_sen) profile.store.set_float(fps::kPlayerSpeedKey, *c.player_sen);
    build(c.weight);
    // base_speed is a callable, not a number. The capture copies the float, so the lambda does not
    // depend on the table row.
    if (c.base) mover->base_speed = [b = *c.base] { return b; };
    // Called by hand because no frame has run since build().
    mover->apply_speed();
    EXPECT_NEAR(mover->walk_speed, c.expected, 1e-4f);
    // Reading the default must not store it: a row without a factor has to leave the key absent.
    EXPECT_EQ(profile.store.has_key(fps::kPlayerSpeedKey), c.player_sen.has_value()) << "never written";
    // The mover sits on its own object outside the holder, so both are destroyed. The step lets a
    // frame pass before the next row builds objects with the same names.
    world.destroy(mover->game_object());
    world.destroy(*holder);
    world.step();
  }
}

// An integer 1 read as a factor would give the full 19. The expected 9.5 shows that the lookup
// falls back to 0.5 when the stored type is not float.
TEST_F(SpeedRuleTest, AFactorStoredAsAnotherTypeCountsAsAbsent) {
  profile.store.set_int(fps::kPlayerSpeedKey, 1);
  build(0.0f);
  mover->apply_speed();
  EXPECT_NEAR(mover->walk_speed, 19.0f * 0.5f, 1e-4f);
}

// The first frame applies 19 × 0.4 × 0.9 = 6.84. After that a changed setting counts only once
// update_speed() has been called and its delay has passed, giving 19 × 0.9 = 17.1. At 60 frames a
// second, 29 frames fall just short of half a second and 31 go just past it.
TEST_F(SpeedRuleTest, AppliedAtStartAndReappliedHalfASecondAfterAnUpdate) {
  profile.store.set_float(fps::kPlayerSpeedKey, 0.4f);
  build(10.0f);
  world.step();
  EXPECT_NEAR(mover->walk_speed, 19.0f * 0.4f * 0.9f, 1e-4f);

  profile.store.set_float(fps::kPlayerSpeedKey, 1.0f);  // the speed slider moved
  mover->update_speed();
  frames(29);
  EXPECT_NEAR(mover->walk_speed, 19.0f * 0.4f * 0.9f, 1e-4f) << "not before 0.5 s";
  frames(2);
  EXPECT_NEAR(mover->walk_speed, 19.0f * 0.9f, 1e-4f);
}

// Button 2 leads to the second gun, weight 30, so the speed ends at 19 × 0.7 = 13.3. The old speed
// has to hold right after the press, because the rule is reapplied with a delay and not inside the
// button call.
TEST_F(SpeedRuleTest, TheWeaponButtonReappliesTheRuleForTheNewGun) {
  profile.store.set_float(fps::kPlayerSpeedKey, 1.0f);
  build(0.0f);
  add_gun(30.0f);
  world.step();
  ASSERT_NEAR(mover->walk_speed, 19.0f, 1e-4f);
  rack->select_weapon_button(2);
  EXPECT_NEAR(mover->walk_speed, 19.0f, 1e-4f) << "the gun may still be switching";
  frames(31);
  EXPECT_NEAR(mover->walk_speed, 19.0f * 0.7f, 1e-4f);
}

// The walker on a floor in the full rig, its controls written by a script.
class WalkerTest : public fps_test::PlayerTest {
 protected:
  // The rig struct and the pointers below only refer to objects owned by the world. They are
  // shortcuts and are never deleted here.
  fps::PlayerRig rig;
  PlayerMover* mover = nullptr;
  fps::InputMap* controls = nullptr;
  engine::physics::CharacterController* capsule = nullptr;

  void SetUp() override {
    rig = rig_on_floor();
    mover = rig.mover;
    controls = rig.input_map;
    // With scripted on, the values a test writes into the control fields drive the walker in place
    // of the devices.
    controls->scripted = true;
    capsule = mover->capsule.get();
  }
  Vec3 body() const { return rig.body->transform().position(); }
  // The body's position is the middle of the capsule, so the feet are half the current height
  // below it.
  float feet() const { return body().y - capsule->height() * 0.5f; }
  // Presses a control for one frame, then lets the stance settle.
  void press(bool fps::InputMap::*edge, int settle = 60) {
    // The member pointer lets one helper set any of the press flags. Nothing here clears the flag,
    // so the rig has to use it up in the first frame; if it stayed on, the stance would keep
    // toggling while it settles.
    controls->*edge = true;
    frames(settle);
  }
};

// Each row starts in the stance the previous one left, so the order matters. Together the rows
// cover both toggles and both direct changes between crouch and prone.
TEST_F(WalkerTest, StancesChangeCapsuleAndEyeHeightSmoothlyWithFeetOnTheFloor) {
  struct Step {
    const char* what;
    bool fps::InputMap::*control;
    bool crouched, prone;
    // Members rather than numbers, so the expected heights follow the mover's own settings.
    float PlayerMover::*height;
    float PlayerMover::*eye;
  };
  const Step steps[] = {
      {"crouch", &fps::InputMap::crouch_pressed, true, false, &PlayerMover::crouch_height, &PlayerMover::crouch_eye},
      {"crouch again stands", &fps::InputMap::crouch_pressed, false, false, &PlayerMover::stand_height,
       &PlayerMover::stand_eye},
      {"prone", &fps::InputMap::prone_pressed, false, true, &PlayerMover::prone_height, &PlayerMover::prone_eye},
      {"crouch from prone", &fps::InputMap::crouch_pressed, true, false, &PlayerMover::crouch_height,
       &PlayerMover::crouch_eye},
      {"prone from crouch", &fps::InputMap::prone_pressed, false, true, &PlayerMover::prone_height,
       &PlayerMover::prone_eye},
      {"prone again stands", &fps::InputMap::prone_pressed, false, false, &PlayerMover::stand_height,
       &PlayerMover::stand_eye},
  };
  // Taken while standing, as the reference for every later stance.
  const float floor_gap = feet();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const float eye_before = mover->mid_pos;
    const float target_eye = mover->*s.eye;
    // Only two frames, so the checks below catch the eye between its old and its new height. An
    // instant jump would fail the second of them.
    press(s.control, 2);
    EXPECT_EQ(mover->crouched, s.crouched);
    EXPECT_EQ(mover->prone, s.prone);
    // Two frames in, the eye is on its way, not there.
    EXPECT_GT(std::fabs(mover->mid_pos - eye_before), 1e-3f);
    EXPECT_GT(std::fabs(mover->mid_pos - target_eye), 1e-3f);
    frames(60);
    EXPECT_NEAR(capsule->height(), mover->*s.height, 1e-4f);
    EXPECT_NEAR(mover->mid_pos, target_eye, 1e-4f);
    EXPECT_NEAR(mover->stance_height(), mover->*s.height, 1e-6f);
    // The capsule is measured from its middle, so a change of height must also move the body. A
    // capsule 0.8 shorter needs its middle 0.4 lower, or the feet would leave the floor.
    EXPECT_NEAR(feet(), floor_gap, 0.05f) << "the feet stay on the floor";
    EXPECT_TRUE(mover->grounded);
  }
}

// A refused stand must leave both the flag and the capsule as they were, or the capsule would grow
// into the roof.
TEST_F(WalkerTest, StandingUpNeedsRoomAbove) {
  press(&fps::InputMap::crouch_pressed);
  ASSERT_TRUE(mover->crouched);
  // A low roof over the crouching player.
  fps_test::box(world, "Roof", body() + Vec3(0, 1.1f, 0), {4, 0.4f, 4});
  press(&fps::InputMap::crouch_pressed);
  EXPECT_TRUE(mover->crouched) << "no room to stand";
  // A jump press under the same roof must not end the crouch either.
  press(&fps::InputMap::jump_pressed);
  EXPECT_TRUE(mover->crouched);
  EXPECT_NEAR(capsule->height(), mover->crouch_height, 1e-4f);

  controls->move_y = 1;  // out from under it
  frames(90);
  controls->move_y = 0;
  // The same press that was refused under the roof now works, so a refusal leaves nothing behind
  // that blocks later tries.
  press(&fps::InputMap::crouch_pressed);
  EXPECT_FALSE(mover->crouched);
  EXPECT_NEAR(capsule->height(), mover->stand_height, 1e-4f);
}

TEST_F(WalkerTest, LeaningMovesTheLeanObjectSidewaysAtHeadHeight) {
  engine::GameObject* lean = mover->lean_object.get();
  ASSERT_NE(lean, nullptr);
  controls->lean_left_held = true;
  frames(2);
  EXPECT_GT(mover->lean_amount, 0.0f);
  EXPECT_LT(mover->lean_amount, 1.0f) << "the lean eases in";
  frames(60);
  EXPECT_FLOAT_EQ(mover->lean_amount, 1.0f);
  // The side shows in the sign of lean_pos, negative for left. lean_amount runs from 0 to 1 for
  // both sides.
  EXPECT_NEAR(mover->lean_pos, -mover->lean_distance, 1e-4f);
  const Vec3 head = body() + Vec3(0, mover->mid_pos, 0);
  // The view still faces +z here, so left is −x.
  EXPECT_NEAR(engine::math::distance(lean->transform().position(), head + Vec3(-mover->lean_distance, 0, 0)), 0.0f,
              1e-3f);

  controls->lean_left_held = false;
  frames(60);
  EXPECT_FLOAT_EQ(mover->lean_amount, 0.0f);
  EXPECT_NEAR(engine::math::distance(lean->transform().position(), head), 0.0f, 1e-3f);

  // A wall close on the right shortens the lean to the right.
  fps_test::box(world, "Wall", body() + Vec3(0.6f, 0.5f, 0), {0.2f, 3, 3});
  controls->lean_right_held = true;
  frames(60);
  // The wall limits the offset, not the progress: lean_amount still reaches 1 while lean_pos stops
  // at least 0.1 short of the full distance.
  EXPECT_FLOAT_EQ(mover->lean_amount, 1.0f);
  EXPECT_GT(mover->lean_pos, 0.0f);
  EXPECT_LT(mover->lean_pos, mover->lean_distance - 0.1f);
}

TEST_F(WalkerTest, LeanFollowsTheViewsRight) {
  // Without smoothing the whole 90 degrees arrive at once. The delta is written once and must be
  // used once; a second use would turn the view to 180 degrees and the lean towards −x.
  rig.look->smoothing = 0;
  controls->look_delta = {90, 0};
  frames(2);
  controls->lean_right_held = true;
  frames(60);
  const Vec3 offset = mover->lean_object->transform().position() - body();
  EXPECT_NEAR(offset.z, -mover->lean_distance, 1e-3f) << "facing +x, right is -z";
  EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
}

TEST_F(WalkerTest, JumpFallsLandsAndStampsTheDropTime) {
  const float ground = body().y;
  controls->jump_pressed = true;
  frames(3);
  EXPECT_TRUE(mover->jumping);
  EXPECT_FALSE(mover->grounded);
  EXPECT_GT(body().y, ground);
  EXPECT_FLOAT_EQ(mover->falling_distance, 0.0f) << "still rising";

  float top = body().y;
  float most_fallen = 0;
  // Negative means not landed yet. The 120-frame limit ends the loop if the player never comes
  // down, and the assertion after it then fails.
  float landed_at = -1;
  for (int i = 0; i < 120 && landed_at < 0; ++i) {
    world.step();
    if (mover->grounded) {
      landed_at = now();
      // Leaves before the comparison below, because falling_distance is already back at 0 on the
      // landing frame.
      break;
    }
    // The top is raised before comparing, so while the body still rises the expected fall is 0.
    top = std::max(top, body().y);
    EXPECT_NEAR(mover->falling_distance, top - body().y, 1e-4f) << "measured from the top of the jump";
    most_fallen = std::max(most_fallen, mover->falling_distance);
  }
  ASSERT_GT(landed_at, 0.0f);
  EXPECT_GT(most_fallen, 0.5f);
  EXPECT_FLOAT_EQ(mover->drop_time, landed_at);
  EXPECT_FALSE(mover->jumping);
  EXPECT_FLOAT_EQ(mover->falling_distance, 0.0f);
  EXPECT_NEAR(body().y, ground, 0.02f);
}

TEST_F(WalkerTest, SprintsForwardOnlyAndFaster) {
  controls->move_y = 1;
  frames(30);
  const float walk = engine::math::magnitude(mover->velocity);
  EXPECT_NEAR(walk, mover->walk_speed, 0.05f);
  EXPECT_FALSE(mover->sprint_active);

  controls->sprint_held = true;
  frames(30);
  EXPECT_TRUE(mover->sprint_active);
  EXPECT_NEAR(engine::math::magnitude(mover->velocity), mover->walk_speed * mover->sprint_multiplier, 0.05f);

  // Sprint stays held from here on, so the slower speeds show that direction and stance override
  // the key.
  controls->move_y = -1;
  frames(30);
  EXPECT_FALSE(mover->sprint_active) << "no sprinting backwards";
  EXPECT_NEAR(engine::math::magnitude(mover->velocity), mover->walk_speed * mover->backward_multiplier, 0.05f);

  controls->move_y = 1;
  press(&fps::InputMap::crouch_pressed, 30);
  EXPECT_FALSE(mover->sprint_active) << "no sprinting crouched";
  EXPECT_NEAR(engine::math::magnitude(mover->velocity), mover->walk_speed * mover->crouch_multiplier, 0.05f);
}

// The first half holds the walker still against both a move and a jump. The second half brings it
// into a crouched, leaning walk, so that stop() has something to clear.
TEST_F(WalkerTest, NoMovementWithoutCanMoveAndStopClearsEverything) {
  mover->can_move = false;
  const Vec3 start = body();
  controls->move_y = 1;
  controls->jump_pressed = true;
  frames(30);
  EXPECT_NEAR(engine::math::distance(body(), start), 0.0f, 0.02f);
  EXPECT_FALSE(mover->moving);

  mover->can_move = true;
  // move_y is still 1 from above, which is why the walker is moving as soon as it is allowed to.
  press(&fps::InputMap::crouch_pressed, 60);
  controls->lean_right_held = true;
  frames(20);
  ASSERT_TRUE(mover->crouched);
  ASSERT_TRUE(mover->moving);
  const float feet_before = feet();
  // No frame runs between stop() and the checks. Unlike a key press, it must reset stance, eye and
  // lean at once, without easing, and keep the feet in place while the capsule grows back.
  mover->stop();
  EXPECT_FALSE(mover->crouched);
  EXPECT_FALSE(mover->prone);
  EXPECT_FALSE(mover->moving);
  EXPECT_EQ(mover->velocity, Vec3(0.0f));
  EXPECT_FLOAT_EQ(mover->lean_amount, 0.0f);
  EXPECT_NEAR(capsule->height(), mover->stand_height, 1e-4f);
  EXPECT_FLOAT_EQ(mover->mid_pos, mover->stand_eye);
  EXPECT_NEAR(feet(), feet_before, 1e-4f);
  // stop() stamps the drop time just as a landing does.
  EXPECT_FLOAT_EQ(mover->drop_time, now());
}

}  // namespace
