/*
 * Checks which target the roster gives a soldier's brain and which brains it keeps.
 * find_closest_target() writes its choice into the asking brain and leaves the earlier target
 * there when nobody qualifies, so the tests read the brain afterwards. A parameterised suite
 * covers distance, stance, hearing, hunting and side. Single tests cover dead and destroyed
 * soldiers, a scene without a player, registration, and finding the roster by its object's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "soldier_scene.h"

using test::Soldier;

namespace {

class SoldierRosterTest : public test::SoldierScene {};

enum class Stance { Standing, Crouched, Prone };
enum class Pick { Unchanged, Player, Soldier };

struct TargetCase {
  const char* name;
  int faction;
  float player_distance;
  float soldier_distance;  // an enemy of the asking soldier; <= 0: none
  Stance stance;
  bool heard_player;
  bool hunting;
  Pick expected;
};

class FindClosestTargetTest : public SoldierRosterTest, public ::testing::WithParamInterface<TargetCase> {};

// The asking soldier stands at the origin; range 30, sneakRangeMod 0.4: a crouching
// player is seen within 12, a prone one within 9.
TEST_P(FindClosestTargetTest, ChoosesByDistanceStanceAndSide) {
  const TargetCase& c = GetParam();
  engine::GameObject& body = player({0, 0, c.player_distance});
  Soldier me = soldier("Me", {0, 0, 0}, c.faction);
  // Stays empty in rows without a second soldier, which is why the soldier case below asserts its
  // root before using it.
  Soldier other;
  if (c.soldier_distance > 0) other = soldier("Other", {c.soldier_distance, 0, 0}, c.faction == 1 ? 2 : 1);
  frames(1);
  // No frame runs between setting these flags and the query, so the query sees exactly the row's
  // values.
  mover->crouched = c.stance == Stance::Crouched;
  mover->prone = c.stance == Stance::Prone;
  me.brain->heardPlayer = c.heard_player;
  me.brain->huntPlayer = c.hunting;

  roster->find_closest_target(*me.brain, me.root->transform().position(), 30, c.faction);
  fps::SoldierBrain& b = *me.brain;
  switch (c.expected) {
    case Pick::Unchanged:
      EXPECT_EQ(b.target.get(), nullptr);
      // Zero is the starting value, so a rejected player must not leave an eye height behind
      // either.
      EXPECT_FLOAT_EQ(b.targetEyeHeight, 0);
      break;
    case Pick::Player:
      EXPECT_EQ(b.target.get(), &body);
      EXPECT_FALSE(b.TargetAIComponent);
      // A quarter of the player's 1.8 capsule height.
      EXPECT_FLOAT_EQ(b.targetEyeHeight, 0.45f);
      break;
    case Pick::Soldier:
      ASSERT_NE(other.root, nullptr);
      EXPECT_EQ(b.target.get(), other.root);
      EXPECT_EQ(b.TargetAIComponent.get(), other.brain);
      EXPECT_FLOAT_EQ(b.targetEyeHeight, other.brain->eyeHeight);
      // The remembered position is at the enemy's eyes, not at its feet: its ground position
      // raised by its eyeHeight.
      EXPECT_EQ(b.lastVisibleTargetPosition, engine::Vec3(c.soldier_distance, other.brain->eyeHeight, 0));
      break;
  }
}

// The player's stance decides whether it is a candidate before distances are compared: crouching
// at 13 it is nearer than the soldier at 20 but beyond its limit of 12, so the soldier wins.
// Having heard the player restores the full range of 30. Hunting overrides range, stance and
// distance, so a prone player at 500 is taken before an enemy at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindClosestTargetTest,
    ::testing::Values(
        TargetCase{"StandingPlayerInRange", 2, 29, 0, Stance::Standing, false, false, Pick::Player},
        TargetCase{"StandingPlayerOutOfRange", 2, 31, 0, Stance::Standing, false, false, Pick::Unchanged},
        TargetCase{"CrouchedPlayerInsideShortRange", 2, 11, 0, Stance::Crouched, false, false, Pick::Player},
        TargetCase{"CrouchedPlayerBeyondShortRange", 2, 13, 0, Stance::Crouched, false, false, Pick::Unchanged},
        TargetCase{"PronePlayerInsideShortRange", 2, 8.5f, 0, Stance::Prone, false, false, Pick::Player},
        TargetCase{"PronePlayerBeyondShortRange", 2, 10, 0, Stance::Prone, false, false, Pick::Unchanged},
        TargetCase{"HeardPlayerCrouchingFullRange", 2, 25, 0, Stance::Crouched, true, false, Pick::Player},
        TargetCase{"HeardPlayerProneFullRange", 2, 25, 0, Stance::Prone, true, false, Pick::Player},
        TargetCase{"NearerSoldierWins", 2, 20, 10, Stance::Standing, false, false, Pick::Soldier},
        TargetCase{"NearerPlayerWins", 2, 10, 20, Stance::Standing, false, false, Pick::Player},
        TargetCase{"CrouchedPlayerTooFarSoSoldier", 2, 13, 20, Stance::Crouched, false, false, Pick::Soldier},
        TargetCase{"SoldierOutOfRange", 2, 40, 31, Stance::Standing, false, false, Pick::Unchanged},
        TargetCase{"CompanionNeverPicksThePlayer", 1, 5, 0, Stance::Standing, false, false, Pick::Unchanged},
        TargetCase{"CompanionPicksAnEnemy", 1, 5, 20, Stance::Standing, false, false, Pick::Soldier},
        TargetCase{"HuntingAlwaysGetsThePlayer", 2, 500, 5, Stance::Prone, false, true, Pick::Player}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

TEST_F(SoldierRosterTest, IgnoresItsOwnSideAndTheDead) {
  Soldier me = soldier("Me", {0, 0, 0}, 2);
  Soldier same_side = soldier("Comrade", {2, 0, 0}, 2);
  Soldier dead = soldier("Dead", {3, 0, 0}, 1);
  // The farthest of the three, so it is chosen only if both the comrade at 2 and the dead enemy at
  // 3 are skipped.
  Soldier alive = soldier("Alive", {9, 0, 0}, 1);
  frames(1);
  dead.health().apply_damage(1000, fps::DamageSource::from(*me.brain));
  ASSERT_FALSE(dead.brain->enabled());
  roster->find_closest_target(*me.brain, {0, 0, 0}, 30, 2);
  EXPECT_EQ(me.brain->target.get(), alive.root);

  // With the last enemy gone the earlier answer stays.
  world.destroy(*alive.root);
  frames(1);
  roster->find_closest_target(*me.brain, {0, 0, 0}, 30, 2);
  EXPECT_EQ(me.brain->target.get(), nullptr);  // the old target was destroyed with its object
  EXPECT_FALSE(me.brain->TargetAIComponent);
  // Planted by hand, since the roster would not pick a soldier of the same side. Finding it still
  // there shows that a query without candidates does not clear the target.
  me.brain->target = *same_side.root;
  roster->find_closest_target(*me.brain, {0, 0, 0}, 30, 2);
  EXPECT_EQ(me.brain->target.get(), same_side.root);
}

TEST_F(SoldierRosterTest, FindsThePlayerAndItsCapsuleAtStart) {
  engine::GameObject& body = player({0, 1, 0});
  frames(1);
  EXPECT_EQ(roster->player.get(), &body);
  EXPECT_EQ(roster->player_mover.get(), mover);
  EXPECT_FLOAT_EQ(roster->player_capsule_height(), 1.8f);
  EXPECT_EQ(fps::SoldierRoster::find(world), roster);
}

TEST_F(SoldierRosterTest, WithoutAPlayerTheCapsuleHeightIsZero) {
  frames(1);
  EXPECT_EQ(roster->player.get(), nullptr);
  // Without a player there is no capsule to measure, so callers get 0, and the query below must
  // also cope with the missing player.
  EXPECT_FLOAT_EQ(roster->player_capsule_height(), 0);
  Soldier me = soldier("Me", {0, 0, 0}, 2);
  roster->find_closest_target(*me.brain, {0, 0, 0}, 30, 2);
  EXPECT_EQ(me.brain->target.get(), nullptr);
}

TEST_F(SoldierRosterTest, RegistersEachBrainOnceAndForgetsDestroyedOnes) {
  Soldier a = soldier("A", {0, 0, 0}, 2);
  Soldier b = soldier("B", {1, 0, 0}, 1);
  // Building a soldier already registers its brain, with no frame needed, so this extra call must
  // not add a second entry.
  roster->register_brain(*a.brain);
  EXPECT_EQ(roster->brains.size(), 2u);
  roster->unregister_brain(*a.brain);
  ASSERT_EQ(roster->brains.size(), 1u);
  EXPECT_EQ(roster->brains[0].get(), b.brain);
  world.destroy(*b.root);
  frames(1);
  Soldier c = soldier("C", {2, 0, 0}, 2);
  // Looked at only after C has registered, so this fixes that B's entry is gone by then, not the
  // moment at which it is dropped.
  ASSERT_EQ(roster->brains.size(), 1u);
  EXPECT_EQ(roster->brains[0].get(), c.brain);
}

TEST_F(SoldierRosterTest, RosterIsFoundOnlyOnTheNpcManager) {
  // A second roster on an object with another name, which find() must not return even when it is
  // the only other one.
  world.create_object("Somewhere").add<fps::SoldierRoster>();
  roster->game_object().set_name("Manager");
  EXPECT_EQ(fps::SoldierRoster::find(world), nullptr);
  // No frame runs after renaming, so the lookup has to go by the object's current name on each
  // call.
  roster->game_object().set_name(fps::kRosterObjectName);
  EXPECT_EQ(fps::SoldierRoster::find(world), roster);
}

}  // namespace
