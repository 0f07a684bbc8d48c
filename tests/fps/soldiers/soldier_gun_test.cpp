/*
 * Checks how a soldier's gun decides hits, deals damage, spends and reloads its clip, and triggers
 * sound and effects. Apart from the distance formula and the case without a target, the tests
 * point the shooter's brain at a target by hand and call fire_one_shot() directly, then read its
 * return value and the target's hit points. Hit chances of 0 or 1 make those results exact, while
 * the test that measures hit rates uses a seeded generator and a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/random.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/weapons/impact_effects.h"
#include "soldier_scene.h"

using test::Soldier;

namespace {

class SoldierGunTest : public test::SoldierScene {
 protected:
  // GoogleTest builds a new fixture for each test, so the global generator starts from the same
  // state whichever tests ran before.
  SoldierGunTest() { engine::Random::global().seed_with(7); }

  // A shooter at the origin facing +z, whose gun always hits or never misses.
  Soldier shooter(float near_chance = 1, float far_chance = 1) {
    fps::SoldierBodyOptions o;
    o.near_hit_chance = near_chance;
    o.far_hit_chance = far_chance;
    // Large enough that no reload interrupts a long series: the rate test fires 2 x 400 = 800 of
    // these 1000 rounds.
    o.bullets_per_clip = 1000;
    // The clip's name is the key by which plays_of("rifle shot") counts the shots heard.
    o.fire_sound = engine::audio::AudioClip::tone("rifle shot", 300, 0.1f, 0.5f, 1000);
    return soldier("Shooter", {0, 0, 0}, 2, o);
  }
  engine::audio::NullAudioBackend& record() { return *world.service<engine::audio::AudioSystem>().null_backend(); }
};

struct ChanceCase {
  float distance;
  float chance;
};

TEST_F(SoldierGunTest, HitChanceFallsLinearlyBetweenTheTwoDistances) {
  fps::SoldierGun& gun = *shooter().body.gun;  // 0.85 near 5, 0.15 at 60
  gun.near_hit_chance = 0.85f;
  gun.far_hit_chance = 0.15f;
  // 32.5 is midway between 5 and 60, so its chance is midway between 0.85 and 0.15, which is 0.5.
  // Distances 0 and 500 lie outside that span and must clamp to the end values.
  for (ChanceCase c : {ChanceCase{0, 0.85f}, ChanceCase{5, 0.85f}, ChanceCase{32.5f, 0.5f}, ChanceCase{60, 0.15f},
                       ChanceCase{500, 0.15f}})
    EXPECT_NEAR(gun.hit_chance(c.distance), c.chance, 1e-5f) << c.distance;
  float last = 1;
  for (float d = 0; d < 80; d += 2.5f) {
    EXPECT_LE(gun.hit_chance(d), last) << d;
    last = gun.hit_chance(d);
  }
  // Distances given the wrong way round never divide by zero.
  gun.far_distance = 5;
  // Both distances are now 5, a span of zero, so the slope becomes a step: the near chance below 5
  // and the far chance above it.
  EXPECT_FLOAT_EQ(gun.hit_chance(4), 0.85f);
  EXPECT_FLOAT_EQ(gun.hit_chance(6), 0.15f);
}

TEST_F(SoldierGunTest, ShotsAtAFarSoldierHitLessOften) {
  Soldier me = shooter(0.85f, 0.15f);
  fps::SoldierBodyOptions tough;
  // At 8 damage a bullet, 400 hits take 3200 points, so the target neither dies nor drops below
  // the 65 percent at which it would turn on the shooter.
  tough.hit_points = 1e5f;
  Soldier near_target = soldier("Near", {0, 0, 3}, 1, tough);
  Soldier far_target = soldier("Far", {0, 0, 90}, 1, tough);
  frames(1);
  auto rate = [&](Soldier& target) {
    me.brain->target = *target.root;
    me.brain->TargetAIComponent = target.brain;
    me.brain->targetEyeHeight = target.brain->eyeHeight;
    float before = target.health().hit_points;
    int hits = 0;
    for (int i = 0; i < 400; ++i) hits += me.body.gun->fire_one_shot() ? 1 : 0;
    // Ties the return value to the damage: each shot reported as a hit must have cost the target
    // one bullet's damage, and each miss nothing.
    EXPECT_FLOAT_EQ(before - target.health().hit_points, hits * me.body.gun->damage);
    return hits / 400.0f;
  };
  float near_rate = rate(near_target);
  float far_rate = rate(far_target);
  // With 400 shots at 0.85 the standard deviation is about 0.018, so 0.06 allows a little over
  // three of them.
  EXPECT_NEAR(near_rate, 0.85f, 0.06f);
  EXPECT_NEAR(far_rate, 0.15f, 0.06f);
}

TEST_F(SoldierGunTest, HitOnTheBodyOrTheLeanPointDamagesThePlayer) {
  engine::GameObject& body = player({0, 1.355f, 10});
  auto& avatar = body.add<fps::PlayerAvatar>();
  // This child carries no PlayerAvatar of its own, so a hit on it has to reach the avatar on its
  // parent.
  engine::GameObject& lean = world.create_object("LeanPoint", &body);
  Soldier me = shooter();
  frames(2);
  float start = avatar.hit_points;
  me.brain->target = body;
  me.brain->targetEyeHeight = 0.45f;
  EXPECT_TRUE(me.body.gun->fire_one_shot());
  EXPECT_FLOAT_EQ(avatar.hit_points, start - 8);
  me.brain->target = lean;
  me.brain->targetEyeHeight = 0;
  EXPECT_TRUE(me.body.gun->fire_one_shot());
  EXPECT_FLOAT_EQ(avatar.hit_points, start - 16);
}

TEST_F(SoldierGunTest, MissesNeverDamage) {
  Soldier me = shooter(0, 0);
  Soldier target = soldier("Target", {0, 0, 4}, 1);
  frames(1);
  me.brain->target = *target.root;
  me.brain->TargetAIComponent = target.brain;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(me.body.gun->fire_one_shot());
  EXPECT_FLOAT_EQ(target.health().hit_points, 100);
}

TEST_F(SoldierGunTest, HitSoldierTurnsOnTheShooter) {
  Soldier me = shooter();
  Soldier target = soldier("Target", {0, 0, 12}, 1);
  frames(1);
  me.brain->target = *target.root;
  me.brain->TargetAIComponent = target.brain;
  me.brain->targetEyeHeight = target.brain->eyeHeight;
  // The fifth hit takes the target from 68 to 60 points, which is below 65 percent of 100 and
  // makes it react.
  for (int i = 0; i < 5; ++i) me.body.gun->fire_one_shot();  // 40 damage: 60 left
  EXPECT_FLOAT_EQ(target.health().hit_points, 60);
  EXPECT_EQ(target.brain->target.get(), me.root);
  EXPECT_EQ(target.brain->TargetAIComponent.get(), me.brain);
  EXPECT_TRUE(target.brain->damaged);
}

TEST_F(SoldierGunTest, EmptyClipReloadsForTheReloadTime) {
  Soldier me = shooter();
  Soldier target = soldier("Target", {0, 0, 5}, 1);
  fps::SoldierGun& gun = *me.body.gun;
  gun.bullets_per_clip = gun.bullets_left = 3;
  gun.reload_time = 0.5f;
  frames(1);
  me.brain->target = *target.root;
  gun.shooting = true;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gun.fire_one_shot());
  EXPECT_TRUE(gun.reloading);
  EXPECT_EQ(gun.bullets_left, 0);
  EXPECT_FALSE(gun.fire_one_shot());
  EXPECT_TRUE(gun.shooting);  // the shot sequence owns this flag
  frames(1);
  EXPECT_EQ(record().plays_of("rifle shot"), 3u);

  // Half a second is about 30 frames. 29 have passed after this call and 32 after the next, which
  // brackets the end of the reload without fixing the exact frame.
  frames(28);
  EXPECT_TRUE(gun.reloading);
  frames(3);
  EXPECT_FALSE(gun.reloading);
  EXPECT_EQ(gun.bullets_left, 3);
  EXPECT_TRUE(gun.fire_one_shot());
}

TEST_F(SoldierGunTest, NoTargetNoShot) {
  Soldier me = shooter();
  frames(1);
  EXPECT_FALSE(me.body.gun->fire_one_shot());
  // A refused shot must not use up a round.
  EXPECT_EQ(me.body.gun->bullets_left, 1000);
  frames(1);
  EXPECT_EQ(record().plays_of("rifle shot"), 0u);
}

TEST_F(SoldierGunTest, ShotsShowAFlashAndATracer) {
  auto& fx = world.create_object("Effects").add<fps::ImpactEffects>();
  Soldier me = shooter(0, 0);
  Soldier target = soldier("Target", {0, 0, 20}, 1);
  frames(1);
  ASSERT_EQ(fps::ImpactEffects::find(world), &fx);
  int before = fx.live_effects();
  me.brain->target = *target.root;
  me.body.gun->fire_one_shot();
  // Both hit chances are 0, so misses must show these effects too. The lower bound of two leaves
  // room for further effects.
  EXPECT_GE(fx.live_effects(), before + 2);
}

}  // namespace
