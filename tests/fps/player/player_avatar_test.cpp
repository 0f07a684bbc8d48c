/*
 * Runs the avatar inside a complete player rig in a live world and checks damage, death, healing,
 * restart, auto fire and the use action. The fixture settles the rig on a floor first, so each of
 * its tests begins with a standing player and a fresh in-memory profile. Tests act through
 * scripted input or direct avatar calls, then look at the avatar's state, at hooks replaced by
 * counting lambdas and at sounds counted by the null audio backend. The profile table builds its
 * own worlds, because the stored values have to be in place before the rig wakes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::Vec3;
using fps::PlayerAvatar;

class AvatarTest : public fps_test::PlayerTest {
 protected:
  // The rig holds pointers to objects that live in the fixture's world, so neither it nor avatar
  // may be used beyond the test.
  fps::PlayerRig rig;
  PlayerAvatar* avatar = nullptr;

  void SetUp() override {
    rig = rig_on_floor();
    avatar = rig.avatar;
    // Set only after the settling frames; from here on the tests write the input map's fields
    // themselves.
    rig.input_map->scripted = true;
  }
  size_t plays(const char* clip) {
    // The count is a running total for this test's world, so later checks compare against the sum
    // so far, not against the last action.
    return world.service<engine::audio::AudioSystem>().null_backend()->plays_of(clip);
  }
};

// Expected sums follow from a base and a bonus of 50 for worn armour: 133.1 + 50 = 183.1 with
// stored values, 100 + 50 = 150 on a default profile.
TEST(AvatarProfile, HitPointsLivesAndGameTypeAreReadNeverWritten) {
  struct Case {
    const char* what;
    bool store_values;
    bool as_other_types;
    int armour_equipped;  // -1: absent
    float hit_points;
    int lives;
    int game_type;
  };
  const Case cases[] = {
      {"absent keys take the defaults", false, false, -1, 100.0f, 1, 0},
      {"stored values", true, false, -1, 133.1f, 3, 2},
      {"values of another type count as absent", true, true, -1, 100.0f, 1, 0},
      {"the store's armour adds its hit points", true, false, 1, 183.1f, 3, 2},
      {"armour bought but not on adds nothing", true, false, 0, 133.1f, 3, 2},
      {"armour on a default profile", false, false, 1, 150.0f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world so that it is current while the rig wakes, and is restored only
    // after the world is gone.
    fps_test::ProfileScope profile;
    if (c.store_values && !c.as_other_types) {
      profile.store.set_float(fps::kArmourKey, 133.1f);
      profile.store.set_int(fps::kLivesKey, 3);
      profile.store.set_int(fps::kGameTypeKey, 2);
    } else if (c.store_values) {
      // Each key gets a type other than the one the avatar reads, with nearly the same number, so
      // a silent conversion would show up as 133 or 3 instead of the default.
      profile.store.set_int(fps::kArmourKey, 133);
      profile.store.set_float(fps::kLivesKey, 3.0f);
      profile.store.set_string(fps::kGameTypeKey, "2");
    }
    // -1 leaves the key out altogether, while 0 stores an explicit "not worn"; both must add
    // nothing.
    if (c.armour_equipped >= 0) profile.store.set_int(fps::kArmourEquippedKey, c.armour_equipped);
    // Taken before the rig exists, so anything written while waking, stepping or restarting counts
    // as a change.
    const auto before = profile.store.entries();
    engine::World world;
    fps::PlayerRig rig = fps::build_player_rig(world);
    world.step();
    EXPECT_FLOAT_EQ(rig.avatar->hit_points, c.hit_points);
    EXPECT_FLOAT_EQ(rig.avatar->maximum_hit_points, c.hit_points);
    EXPECT_EQ(rig.avatar->lives, c.lives);
    EXPECT_EQ(rig.avatar->game_type, c.game_type);
    rig.avatar->restart();
    for (const char* key : {fps::kArmourKey, fps::kArmourEquippedKey, fps::kLivesKey, fps::kGameTypeKey}) {
      auto was = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == key; });
      // Presence has to match in both directions: a default that was used for an absent key must
      // not be written back to the store.
      EXPECT_EQ(profile.store.has_key(key), was != before.end()) << key;
      if (was != before.end()) {
        EXPECT_EQ(profile.store.get(key), was->second) << key;
      }
    }
  }
}

TEST_F(AvatarTest, EachHitCostsHitPointsShowsPainAndPlaysThePainSound) {
  std::vector<std::pair<engine::Color, float>> pains;
  avatar->on_pain = [&](engine::Color c, float alpha) { pains.emplace_back(c, alpha); };
  avatar->apply_damage(30);
  avatar->apply_damage(12.5f);
  // 100 - 30 - 12.5 = 57.5.
  EXPECT_FLOAT_EQ(avatar->hit_points, 57.5f);
  ASSERT_EQ(pains.size(), 2u);
  EXPECT_EQ(pains[0].first, avatar->pain_color);
  EXPECT_FLOAT_EQ(pains[0].second, avatar->pain_color.a);
  EXPECT_EQ(plays("player_pain"), 2u);
  EXPECT_FALSE(avatar->dead);
}

TEST_F(AvatarTest, DeathStopsMovementPlaysTheDeathSoundThenTellsTheGame) {
  // Walking and crouching come first, because the checks in the death hook would prove nothing for
  // a player who was already standing still.
  rig.input_map->move_y = 1;
  rig.input_map->crouch_pressed = true;
  frames(20);
  ASSERT_TRUE(rig.mover->moving);

  int deaths = 0;
  avatar->on_died = [&] {
    // These checks run inside the hook, so they pin the order: flags, mover and sound must all be
    // settled by the time the game hears of the death.
    ++deaths;
    EXPECT_TRUE(avatar->dead);
    EXPECT_FALSE(rig.mover->can_move);
    EXPECT_FALSE(rig.mover->moving);
    EXPECT_FALSE(rig.mover->crouched);
    EXPECT_EQ(rig.mover->velocity, Vec3(0.0f));
    EXPECT_EQ(plays("player_death"), 1u) << "the death sound comes before the hook";
  };
  int pains = 0;
  avatar->on_pain = [&](engine::Color, float) { ++pains; };
  avatar->apply_damage(60);
  // 40 points are left here, so this hit would reach -20; the total has to stop at 0.
  avatar->apply_damage(60);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(pains, 2) << "the killing hit shows pain too";
  EXPECT_FLOAT_EQ(avatar->hit_points, 0.0f);

  avatar->apply_damage(10);
  EXPECT_EQ(deaths, 1) << "the dead take no more damage";
  EXPECT_EQ(pains, 2);

  const Vec3 where = rig.body->transform().position();
  // move_y is still 1 from the start of the test, so only the mover's stopped state keeps the body
  // in place.
  frames(30);
  EXPECT_NEAR(engine::math::distance(rig.body->transform().position(), where), 0.0f, 0.02f)
      << "held input moves nobody after death";
}

TEST_F(AvatarTest, DamageIsIgnoredWhileTheGameSaysNo) {
  bool allowed = false;
  int asked = 0;
  avatar->damage_allowed = [&] {
    ++asked;
    return allowed;
  };
  int pains = 0;
  avatar->on_pain = [&](engine::Color, float) { ++pains; };
  // Enough to kill five times over, so a hit that slips past the question cannot go unnoticed.
  avatar->apply_damage(500);
  EXPECT_EQ(asked, 1);
  EXPECT_FLOAT_EQ(avatar->hit_points, 100.0f);
  EXPECT_EQ(pains, 0);
  EXPECT_FALSE(avatar->dead);

  allowed = true;
  avatar->apply_damage(25);
  EXPECT_FLOAT_EQ(avatar->hit_points, 75.0f);
  EXPECT_EQ(pains, 1);
}

TEST_F(AvatarTest, AmountsThatAreNotPositiveDoNothing) {
  int pains = 0;
  avatar->on_pain = [&](engine::Color, float) { ++pains; };
  // NaN compares false with everything, so a plain "amount <= 0" test would let it through, and
  // infinity is positive; both need a check of their own.
  for (float amount : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    avatar->apply_damage(amount);
    avatar->heal(amount);
  }
  EXPECT_FLOAT_EQ(avatar->hit_points, 100.0f);
  EXPECT_EQ(pains, 0);
}

TEST_F(AvatarTest, HealingStopsAtTheMaximum) {
  avatar->apply_damage(50);
  avatar->heal(20);
  EXPECT_FLOAT_EQ(avatar->hit_points, 70.0f);
  EXPECT_EQ(plays("player_heal"), 1u);
  avatar->heal(500);
  EXPECT_FLOAT_EQ(avatar->hit_points, avatar->maximum_hit_points);
  avatar->apply_damage(10);
  // The second argument mutes the sound but not the healing: 100 - 10 + 5 = 95, and the count
  // stays at the two earlier heals.
  avatar->heal(5, true);
  EXPECT_FLOAT_EQ(avatar->hit_points, 95.0f);
  EXPECT_EQ(plays("player_heal"), 2u) << "no sound for food or drink";

  avatar->apply_damage(200);
  avatar->heal(50);
  EXPECT_FLOAT_EQ(avatar->hit_points, 0.0f) << "the dead are not healed";
}

TEST_F(AvatarTest, RestartBringsThePlayerBackButKeepsTheLifeCount) {
  // Without smoothing the view gets to its target within the two frames, so the heading can be
  // compared to a thousandth of a degree.
  rig.look->smoothing = 0;
  rig.input_map->look_delta = {70, 25};
  frames(2);
  avatar->apply_damage(1000);
  avatar->lives -= 1;  // the game counts the death
  // Switched on by hand, so the check after the restart shows that restart itself turns it off.
  rig.death_replay_camera->set_active(true);

  avatar->restart();
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_FALSE(avatar->dead);
  EXPECT_FLOAT_EQ(avatar->hit_points, avatar->maximum_hit_points);
  EXPECT_TRUE(rig.mover->can_move);
  // The default profile gives one life and the line above took it; restart must not refill it.
  EXPECT_EQ(avatar->lives, 0);
  EXPECT_NEAR(rig.look->yaw, 70.0f, 1e-3f) << "the heading is kept";
  EXPECT_FLOAT_EQ(rig.look->pitch, 0.0f) << "the view comes back level";

  const Vec3 start = rig.body->transform().position();
  rig.input_map->move_y = 1;
  frames(20);
  EXPECT_GT(engine::math::distance(rig.body->transform().position(), start), 0.5f);
}

TEST_F(AvatarTest, AutoFireShootsTheCurrentGunButNeverThrowsAGrenade) {
  fps::GunUnit* gun = rig.rack->current();
  ASSERT_NE(gun, nullptr);
  ASSERT_FALSE(gun->is_grenade());
  frames(60);  // past the ready time
  const int rounds = gun->bullets_left;
  avatar->fire_weapon();
  EXPECT_EQ(gun->bullets_left, rounds - 1);

  ASSERT_GE(rig.rack->grenade_slot, 0);
  rig.rack->select_weapon(rig.rack->grenade_slot);
  frames(60);
  fps::GunUnit* grenade = rig.rack->current();
  ASSERT_TRUE(grenade->is_grenade());
  // Grenades are counted in ammo, not in bullets_left as for the gun above.
  const int grenades = grenade->ammo;
  avatar->fire_weapon();
  // A throw that only leaves the hand some frames after the call would be caught here.
  frames(2);
  EXPECT_EQ(grenade->ammo, grenades);
}

TEST_F(AvatarTest, HeadShotsAndTheFirstScopeReachTheGame) {
  int heads = 0, scopes = 0;
  avatar->on_head_shot = [&] { ++heads; };
  avatar->on_first_scope = [&] { ++scopes; };
  avatar->report_head_shot();
  avatar->report_head_shot();
  avatar->report_scope_raised();
  avatar->report_scope_raised();
  // A restart does not rearm the scope hook, whereas head shots are passed on every time.
  avatar->restart();
  avatar->report_scope_raised();
  EXPECT_EQ(heads, 2);
  EXPECT_EQ(scopes, 1) << "once per scene";
}

class CommandedBrain : public fps::SoldierBrain {
 public:
  int commands = 0;
  // Does not call the base, so a command has no effect beyond the count.
  void command() override { ++commands; }
};

TEST_F(AvatarTest, UseCommandsTheSoldierInFrontWithinReach) {
  // A soldier whose hit box is a child of the object carrying the brain.
  const Vec3 eye = rig.main_camera->transform().position();
  engine::GameObject& soldier = world.create_object("Soldier");
  // Half a unit below the eye; the hit box sits half a unit above its parent, which puts its
  // centre exactly on the line of sight. The collider is on the child and the brain on the parent,
  // so use() has to climb from one to the other.
  soldier.transform().set_position(eye + Vec3(0, -0.5f, 2.0f));
  auto& brain = soldier.add<CommandedBrain>();
  engine::GameObject& hit_box = world.create_object("Torso", &soldier);
  hit_box.set_layer(fps::kLayerSoldier);
  hit_box.transform().set_local_position({0, 0.5f, 0});
  hit_box.add<engine::physics::BoxCollider>().set_size({0.6f, 0.8f, 0.4f});
  world.step();

  rig.input_map->use_pressed = true;
  world.step();
  EXPECT_EQ(brain.commands, 1);
  // The test does not clear use_pressed, so the press must have been consumed by the first step.
  world.step();
  EXPECT_EQ(brain.commands, 1) << "one press, one command";

  // The box is 0.4 deep, so its near face is still 0.8 past use_range. No step runs between this
  // move and use(), so the search must see the new position at once.
  soldier.transform().set_position(eye + Vec3(0, -0.5f, avatar->use_range + 1.0f));
  EXPECT_FALSE(avatar->use()) << "out of reach";

  soldier.transform().set_position(eye + Vec3(0, -0.5f, 2.5f));
  // The wall fills 1.1 to 1.3 ahead of the eye and the hit box starts at 2.3, so the wall is met
  // first.
  fps_test::box(world, "Wall", eye + Vec3(0, 0, 1.2f), {3, 3, 0.2f});
  EXPECT_FALSE(avatar->use()) << "behind a wall";
  EXPECT_EQ(brain.commands, 1);
}

}  // namespace
