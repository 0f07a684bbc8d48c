/*
 * Drives guns through a scene with simulated input, dummies and walls, and checks firing,
 * reloading, aiming, damage and feedback. Shots start in one of two ways: the test sets the input
 * flags and steps the world, or it calls fire() itself and reads the result straight away. Time
 * moves only when the world is stepped, at 60 steps a second, so intervals are checked by counting
 * frames. Most tests start from the plain gun and change just the values they are about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "fps/weapons/weapon_sounds.h"
#include "tests/fps/weapons/weapon_scene.h"

using engine::Vec3;
using fps::GunKind;
using fps::GunUnit;

namespace {

class Guns : public test::WeaponScene {
 protected:
  // Narrowed to float so that it compares with the gun's own float time stamps.
  float now() const { return static_cast<float>(world.time().time); }
};

TEST_F(Guns, ClipEmptiesAtTheFireRateThenReloadsFromSpareAmmo) {
  wall({0, 0, 20}, {20, 20, 1});
  // Expected run: three shots, a reload of 3 that leaves 1 spare, three shots, a reload of 1, one
  // last shot. That is 6 * 15 frames of firing and waiting plus 2 * 30 of reloading, about 150
  // frames, so 240 also show the dry gun staying idle.
  fps::WeaponSpec spec = test::plain_gun();
  spec.bullets_per_clip = 3;
  spec.ammo = 4;
  spec.fire_rate = 0.25f;  // 15 frames
  spec.reload_time = 0.5f;  // 30 frames
  GunUnit& gun = add_gun(spec);
  input->fire_held = true;

  std::vector<int> shot_frames;
  int reload_started = -1, reload_frames = 0;
  int last_left = gun.bullets_left;
  for (int f = 0; f < 240; ++f) {
    world.step();
    // A reload raises the count, so a drop since the last step can only be a shot.
    if (gun.bullets_left < last_left) shot_frames.push_back(f);
    if (gun.reloading) {
      if (reload_started < 0) reload_started = f;
      ++reload_frames;
    }
    last_left = gun.bullets_left;
  }
  // 3 + 3 + 1 rounds: the second reload takes the last spare round; then the gun is dry.
  ASSERT_EQ(shot_frames.size(), 7u);
  EXPECT_EQ(shot_frames[1] - shot_frames[0], 15);
  EXPECT_EQ(shot_frames[2] - shot_frames[1], 15);
  EXPECT_EQ(shot_frames[4] - shot_frames[3], 15);
  EXPECT_EQ(shot_frames[5] - shot_frames[4], 15);
  // The pull on the empty clip starts the reload; the next round comes when it is done.
  EXPECT_EQ(reload_started, shot_frames[2] + 15);
  EXPECT_GE(shot_frames[3] - reload_started, 30);
  EXPECT_LE(shot_frames[3] - reload_started, 31);
  EXPECT_EQ(reload_frames, 60);  // two reloads of 30 frames; none without spare ammunition
  EXPECT_EQ(gun.bullets_left, 0);
  EXPECT_EQ(gun.ammo, 0);
  EXPECT_FALSE(gun.reloading);
  EXPECT_FALSE(gun.can_fire());
}

TEST_F(Guns, ReloadFillsOnlyWhatTheClipAndTheSpareAmmoAllow) {
  struct Case {
    // A reload moves the smallest of the room in the clip, bullets_to_reload and ammo. In the
    // third row that is min(10 - 4, 5, 50) = 5, so the clip ends at 9 and 45 rounds remain.
    int clip, left, to_reload, ammo;
    int expect_left, expect_ammo;
  } cases[] = {
      {10, 4, 10, 50, 10, 44},  // tops up the clip
      {10, 4, 10, 3, 7, 0},     // not enough spare rounds
      {10, 4, 5, 50, 9, 45},    // a reload puts in at most bullets_to_reload
      {10, 10, 10, 50, 10, 50}, // a full clip does not reload
      {10, 2, 10, 0, 2, 0},     // nothing to reload with
  };
  GunUnit& gun = add_gun(test::plain_gun());
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << " ammo " << c.ammo);
    // One gun serves all the rows, so each of the four values is set again and nothing carries
    // over from the row before.
    gun.bullets_per_clip = c.clip;
    gun.bullets_left = c.left;
    gun.bullets_to_reload = c.to_reload;
    gun.ammo = c.ammo;
    gun.reload();
    frames(40);
    EXPECT_EQ(gun.bullets_left, c.expect_left);
    EXPECT_EQ(gun.ammo, c.expect_ammo);
    EXPECT_FALSE(gun.reloading);
  }
}

TEST_F(Guns, SwitchingAwayInterruptsAReload) {
  GunUnit& a = add_gun(test::plain_gun());
  add_gun(test::plain_gun());
  frames(1);
  a.bullets_left = 0;
  a.reload();
  ASSERT_TRUE(a.reloading);
  rack->select_weapon(1);
  // Long enough for the reload to have finished had it gone on. Rounds move only when a reload
  // completes, so both the empty clip and the 90 spare rounds stay as they were.
  frames(60);
  EXPECT_FALSE(a.reloading);
  EXPECT_EQ(a.bullets_left, 0);
  EXPECT_EQ(a.ammo, 90);
}

TEST_F(Guns, SemiAutomaticFiresOncePerPressAndStampsTheBurst) {
  wall({0, 0, 20}, {20, 20, 1});
  fps::WeaponSpec spec = test::plain_gun(GunKind::Pistol);
  spec.automatic = false;
  spec.fire_rate = 0.1f;
  GunUnit& gun = add_gun(spec);
  frames(1);

  // fire_pressed marks the press itself and fire_held the trigger staying down. The test clears
  // the press by hand after one step; left set, it would count as a new press each frame.
  input->fire_pressed = input->fire_held = true;
  world.step();
  const float started = gun.fire_start_time;
  EXPECT_EQ(gun.bullets_left, 29);
  EXPECT_TRUE(gun.firing);
  input->fire_pressed = false;
  // At a 0.1 s interval an automatic gun would fire about ten more rounds in this time.
  frames(60);  // held, never pressed again
  EXPECT_EQ(gun.bullets_left, 29);
  EXPECT_TRUE(gun.firing);
  EXPECT_FLOAT_EQ(gun.fire_start_time, started);

  input->fire_held = false;
  world.step();
  EXPECT_FALSE(gun.firing);
  EXPECT_FLOAT_EQ(gun.release_timer, now());
  EXPECT_GT(gun.release_timer, started);

  for (int i = 0; i < 3; ++i) {
    // Ten frames between taps is more than the six of the fire interval, so each of the three taps
    // gets its shot: 29 - 3 = 26.
    tap_fire();
    frames(10);
  }
  EXPECT_EQ(gun.bullets_left, 26);
  EXPECT_GT(gun.fire_start_time, started);
}

TEST_F(Guns, AutomaticBurstKeepsItsStartTime) {
  wall({0, 0, 20}, {20, 20, 1});
  fps::WeaponSpec spec = test::plain_gun();
  spec.fire_rate = 0.1f;
  GunUnit& gun = add_gun(spec);
  frames(1);
  input->fire_held = true;
  world.step();
  const float started = gun.fire_start_time;
  // Five more intervals of six frames each pass, so several shots follow the first, and none of
  // them may move the burst's start.
  frames(30);
  EXPECT_LT(gun.bullets_left, 27);
  EXPECT_FLOAT_EQ(gun.fire_start_time, started);  // the soldiers hear how long the burst lasts
  input->fire_held = false;
  world.step();
  EXPECT_FALSE(gun.firing);
}

TEST_F(Guns, BurstWithoutThePlayersTriggerEndsWhenThePullsStop) {
  // The avatar's auto-fire pulls the trigger from outside the rack.
  wall({0, 0, 20}, {20, 20, 1});
  GunUnit& gun = add_gun(test::plain_gun());
  frames(1);
  for (int i = 0; i < 5; ++i) {
    // The input flags stay unset here, so the gun can tell that the burst goes on only from the
    // repeated calls. Three frames without one are enough to end it.
    gun.fire();
    world.step();
  }
  EXPECT_TRUE(gun.firing);
  frames(3);
  EXPECT_FALSE(gun.firing);
  EXPECT_GT(gun.release_timer, gun.fire_start_time);
}

TEST_F(Guns, ReadyTimeAfterSelectionHoldsFire) {
  wall({0, 0, 20}, {20, 20, 1});
  for (float ready : {0.0f, 0.2f, 0.5f, 1.0f}) {
    SCOPED_TRACE(ready);
    fps::WeaponSpec spec = test::plain_gun();
    spec.ready_time = ready;
    spec.bullets_per_clip = 1000;
    GunUnit& gun = add_gun(spec);
    // Each round adds another gun to the same rack, so the newest one has the last index.
    const int slot = static_cast<int>(rack->weapons.size()) - 1;
    frames(1);
    rack->select_weapon(slot);
    // Read right after the selection, as the ready time counts from this moment.
    const float selected = rack->switch_time;
    input->fire_held = true;
    float first_shot = -1;
    for (int f = 0; f < 120 && first_shot < 0; ++f) {
      world.step();
      if (gun.bullets_left < 1000) first_shot = gun.last_shot_time;
    }
    // Let go before the next round, so that its gun starts with the trigger up.
    input->fire_held = false;
    frames(1);
    ASSERT_GE(first_shot, 0);
    EXPECT_GE(first_shot - selected, ready - 1e-3f);
    // Shots happen on whole steps, so the first may come up to one frame late; 1e-3 covers float
    // rounding.
    EXPECT_LE(first_shot - selected, ready + 1.0f / 60.0f + 1e-3f);
  }
}

TEST_F(Guns, OnlyTheSelectedGunFires) {
  GunUnit& a = add_gun(test::plain_gun());
  GunUnit& b = add_gun(test::plain_gun());
  frames(1);
  EXPECT_TRUE(a.can_fire());
  EXPECT_FALSE(b.can_fire());
  // A refused pull returns false and costs no round.
  EXPECT_FALSE(b.fire());
  EXPECT_EQ(b.bullets_left, 30);
}

TEST_F(Guns, DamageFollowsTheHitLocationAndHeadShotsReport) {
  add_avatar();
  int head_shots = 0;
  avatar->on_head_shot = [&] { ++head_shots; };
  fps::WeaponSpec spec = test::plain_gun();
  spec.damage = 10;
  spec.head_multiplier = 2.5f;
  spec.limb_multiplier = 0.7f;
  GunUnit& gun = add_gun(spec);
  struct Case {
    // Each shot flies level at eye_height, which picks the part it meets. With damage 10 the head
    // takes 10 * 2.5 = 25 and the legs 10 * 0.7 = 7. At 2.2 the shot passes over the dummy, yet
    // fire() still succeeds.
    const char* part;
    float eye_height;
    float damage;
    int head_shots;
  } cases[] = {{"head", 1.6f, 25, 1}, {"torso", 1.175f, 10, 0}, {"legs", 0.45f, 7, 0}, {"over", 2.2f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    test::Dummy d = dummy({0, 0, 10});
    frames(1);
    aim_from({0, c.eye_height, 0});
    head_shots = 0;
    const float before = d.health->hit_points;
    ASSERT_TRUE(gun.fire());
    EXPECT_NEAR(before - d.health->hit_points, c.damage, 1e-4f);
    EXPECT_EQ(head_shots, c.head_shots);
    world.destroy(*d.root);
    frames(2);
  }
}

TEST_F(Guns, HeadShotOnAnInvulnerableSoldierDoesNotReport) {
  add_avatar();
  int head_shots = 0;
  avatar->on_head_shot = [&] { ++head_shots; };
  GunUnit& gun = add_gun(test::plain_gun());
  test::Dummy d = dummy({0, 0, 10});
  frames(1);
  // Blinking makes the soldier invulnerable. The head is still struck, but without damage there is
  // no report.
  d.health->start_blink();
  aim_from({0, 1.6f, 0});
  ASSERT_TRUE(gun.fire());
  EXPECT_EQ(head_shots, 0);
  EXPECT_FLOAT_EQ(d.health->hit_points, 1000);
}

TEST_F(Guns, ShotgunFiresItsPelletsEachWithFullDamage) {
  fps::WeaponSpec spec = test::plain_gun(GunKind::Shotgun);
  spec.projectile_count = 8;
  spec.damage = 5;
  GunUnit& gun = add_gun(spec);
  test::Dummy d = dummy({0, 0, 8}, 100000);
  frames(1);
  aim_from({0, 1.175f, 0});
  ASSERT_TRUE(gun.fire());
  // Eight pellets of 5 make 40, while the clip drops by one only.
  EXPECT_FLOAT_EQ(100000 - d.health->hit_points, 40);  // 8 pellets, one round
  EXPECT_EQ(gun.bullets_left, 29);

  // Spread out, the pellets go their own ways: some miss a torso at 8 m, some hit.
  gun.spread = 6;
  float before = d.health->hit_points;
  int shots = 0;
  for (; shots < 20; ++shots) {
    frames(2);
    ASSERT_TRUE(gun.fire());
  }
  // Dividing the lost hit points by a pellet's 5 gives the number of hits, and rounding absorbs
  // the float error of subtracting from values near 100000. Twenty shots send out 160 pellets.
  const int hits = static_cast<int>(std::lround((before - d.health->hit_points) / 5));
  EXPECT_GT(hits, 0);
  EXPECT_LT(hits, shots * 8);
}

TEST_F(Guns, SightsNarrowTheSpread) {
  add_avatar();
  fps::WeaponSpec spec = test::plain_gun();
  spec.spread = 15;
  spec.zoom_spread = 0;
  spec.bullets_per_clip = 100;
  GunUnit& gun = add_gun(spec);
  test::Dummy d = dummy({0, 0, 10}, 100000);
  frames(1);
  aim_from({0, 1.6f, 0});
  // Fires 20 shots at head height and counts those that take more than 20 hit points as head hits.
  // Both calls together use 40 of the 100 rounds, so no reload gets in between.
  auto head_hits = [&](bool zoomed) {
    avatar->zoomed = zoomed;
    int hits = 0;
    for (int i = 0; i < 20; ++i) {
      const float before = d.health->hit_points;
      frames(1);
      gun.fire();
      if (before - d.health->hit_points > 20) ++hits;
    }
    return hits;
  };
  EXPECT_EQ(head_hits(true), 20);
  EXPECT_LT(head_hits(false), 15);
}

TEST_F(Guns, RecoilKicksTheLookLessWithTheSightsUp) {
  add_avatar();
  wall({0, 0, 20}, {20, 20, 1});
  fps::WeaponSpec spec = test::plain_gun();
  spec.recoil = 2;
  GunUnit& gun = add_gun(spec);
  frames(1);
  for (bool zoomed : {false, true}) {
    avatar->zoomed = zoomed;
    // Cleared so that each kick is measured from zero. With the sights up it is 60 percent of the
    // full one: 2 * 0.6 = 1.2.
    look->recoil_pitch = 0;
    ASSERT_TRUE(gun.fire());
    EXPECT_NEAR(look->recoil_pitch, zoomed ? 1.2f : 2.0f, 1e-5f) << zoomed;
    frames(2);
  }
}

TEST_F(Guns, BulletsPassThePlayerAndEffectLayersAndStopAtSolidOnes) {
  GunUnit& gun = add_gun(test::plain_gun());
  struct Case {
    int layer;
    bool blocks;
  } cases[] = {{fps::kLayerDefault, true},     {fps::kLayerCover, true},    {fps::kLayerTerrain, true},
               {fps::kLayerPlayer, false},     {fps::kLayerViewModel, false}, {fps::kLayerEffects, false},
               {fps::kLayerIgnoreRaycast, false}, {fps::kLayerRagdoll, false}};
  test::Dummy d = dummy({0, 0, 10});
  aim_from({0, 1.175f, 0});
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // The screen stands halfway to the dummy, across the line of fire. Unchanged hit points mean
    // that it stopped the bullet.
    engine::GameObject& screen = wall({0, 1.175f, 5}, {2, 2, 0.2f}, c.layer);
    const float before = d.health->hit_points;
    ASSERT_TRUE(gun.fire());
    EXPECT_EQ(before == d.health->hit_points, c.blocks);
    // Removed before the next layer is tried, or an earlier blocking screen would decide the
    // result.
    world.destroy(screen);
    frames(2);
  }
}

TEST_F(Guns, HitsPushRigidBodies) {
  fps::WeaponSpec spec = test::plain_gun();
  spec.force = 4;
  GunUnit& gun = add_gun(spec);
  engine::GameObject& crate = wall({0, 1, 6}, {1, 1, 1}, fps::kLayerCover);
  auto& body = crate.add<engine::physics::RigidBody>();
  body.set_use_gravity(false);
  aim_from({0, 1, 0});
  frames(1);
  ASSERT_TRUE(gun.fire());
  // The push shows up in the body's velocity once physics has stepped.
  frames(1);
  EXPECT_GT(body.velocity().z, 0.5f);
  EXPECT_NEAR(body.velocity().x, 0, 0.5f);
}

TEST_F(Guns, KnifeStrikesAtArmsLengthAfterTheSwing) {
  fps::WeaponSpec spec = test::plain_gun(GunKind::Knife);
  spec.range = 2;
  spec.damage = 60;
  spec.melee_swing_delay = 0.15f;
  spec.fire_rate = 0.6f;
  spec.automatic = false;
  GunUnit& knife = add_gun(spec);
  for (float distance : {1.2f, 1.8f, 3.0f}) {
    SCOPED_TRACE(distance);
    test::Dummy d = dummy({0, 0, distance + 0.15f});  // the torso's front face at `distance`
    aim_from({0, 1.175f, 0});
    // The 0.6 s interval is 36 frames, so 40 let the strike of the previous round run out.
    frames(40);
    ASSERT_TRUE(knife.fire());
    // The swing takes 0.15 s, or nine frames: after five nothing has landed, after fifteen it has.
    // A swing at 3 m still counts as fired but finds nothing within its range of 2.
    frames(5);
    EXPECT_FLOAT_EQ(d.health->hit_points, 1000);  // still swinging
    frames(10);
    EXPECT_EQ(d.health->hit_points < 1000, distance < 2);
    EXPECT_FALSE(knife.fire());  // fire interval
    world.destroy(*d.root);
    frames(1);
  }
}

TEST_F(Guns, EmptyGunWithoutSpareAmmoOnlyClicks) {
  fps::WeaponSpec spec = test::plain_gun();
  spec.bullets_per_clip = 2;
  spec.ammo = 0;
  GunUnit& gun = add_gun(spec);
  wall({0, 0, 20}, {20, 20, 1});
  frames(1);
  EXPECT_TRUE(gun.fire());
  frames(1);
  EXPECT_TRUE(gun.fire());
  frames(1);
  // With nothing to reload from, the pull on the empty clip is refused and must not start a
  // reload.
  EXPECT_FALSE(gun.fire());
  EXPECT_FALSE(gun.reloading);
  EXPECT_EQ(gun.bullets_left, 0);
}

TEST_F(Guns, DeadPlayerCannotFire) {
  add_avatar();
  GunUnit& gun = add_gun(test::plain_gun());
  frames(1);
  avatar->dead = true;
  EXPECT_FALSE(gun.can_fire());
  EXPECT_FALSE(gun.fire());
  EXPECT_EQ(gun.bullets_left, 30);
}

TEST_F(Guns, ScopeDialSetsTheFieldOfView) {
  fps::WeaponSpec spec = test::plain_gun(GunKind::SniperRifle);
  spec.has_scope = true;
  spec.scope_fov_min = 6;
  spec.scope_fov_max = 30;
  GunUnit& sniper = add_gun(spec);
  struct Case {
    // The dial is clamped to 0..100 and runs from the widest view to the narrowest: 50 gives 30 -
    // (30 - 6) * 0.5 = 18.
    float dial, zoom, fov;
  } cases[] = {{-20, 0, 30}, {0, 0, 30}, {50, 50, 18}, {100, 100, 6}, {150, 100, 6}};
  for (const Case& c : cases) {
    sniper.set_scope_zoom(c.dial);
    EXPECT_FLOAT_EQ(sniper.scope_zoom(), c.zoom) << c.dial;
    EXPECT_FLOAT_EQ(sniper.sight_fov(), c.fov) << c.dial;
  }
  sniper.set_scope_zoom(50);
  // A NaN is ignored, and the dial keeps its last value of 50.
  sniper.set_scope_zoom(std::nanf(""));
  EXPECT_FLOAT_EQ(sniper.sight_fov(), 18);

  fps::WeaponSpec plain = test::plain_gun();
  plain.zoom_fov = 45;
  GunUnit& rifle = add_gun(plain);
  rifle.set_scope_zoom(100);
  EXPECT_FLOAT_EQ(rifle.sight_fov(), 45);  // no scope: the sights' own field of view
}

TEST_F(Guns, EveryHitLeavesAnImpactAndATracer) {
  GunUnit& gun = add_gun(test::plain_gun());
  wall({0, 0, 20}, {20, 20, 1});
  frames(1);
  ASSERT_EQ(effects->live_effects(), 0);
  ASSERT_TRUE(gun.fire());
  // Muzzle flash, tracer and the fragments of one hard impact.
  EXPECT_GE(effects->live_effects(), 3);
  // One second outlasts the flash, the tracer and the fragments.
  frames(60);
  EXPECT_EQ(effects->live_effects(), 0);
}

TEST_F(Guns, EachKindSoundsItsOwnAndFiringPlaysIt) {
  std::vector<const engine::audio::AudioClip*> seen;
  for (GunKind kind : {GunKind::Pistol, GunKind::AssaultRifle, GunKind::Shotgun, GunKind::SniperRifle,
                       GunKind::MachineGun, GunKind::Grenade, GunKind::Knife}) {
    const fps::GunSounds& s = fps::gun_sounds(kind);
    ASSERT_TRUE(s.fire && s.reload && s.empty) << fps::gun_kind_name(kind);
    // Compares the sample data and not the clip pointers, so two kinds sharing the same sound in
    // separate clips would fail too. The bare pointers in seen need the clips to live through the
    // loop.
    for (const auto* other : seen) EXPECT_NE(other->samples(), s.fire->samples()) << fps::gun_kind_name(kind);
    seen.push_back(s.fire.get());
  }
  wall({0, 0, 20}, {20, 20, 1});
  GunUnit& gun = add_gun(test::plain_gun());
  frames(1);
  auto* source = gun.game_object().get<engine::audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->is_playing());
  ASSERT_TRUE(gun.fire());
  EXPECT_TRUE(source->is_playing());
}

}  // namespace
