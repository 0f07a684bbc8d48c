// What a soldier perceives: the player's shots, the player behind it, the lean point, and
// a companion's sight line through the player.
#include "tests/ai/ai_fixture.h"

namespace {

using namespace ai_test;

// Hearing and engaging are separate expectations, because a hit can send the soldier after the
// player without heardPlayer being set.
struct HearCase {
  const char* name;
  float distance;
  bool silent;
  bool hit;      // the player hit the soldier just before the shot
  bool heard;    // heardPlayer
  bool engaged;  // the soldier goes after the player
};

class Hearing : public AiFixture, public ::testing::WithParamInterface<HearCase> {};

// A calm guard with its back to the player, so only its ears (or a hit) can alert it.
TEST_P(Hearing, ACalmGuardHearsLoudShotsWithinListenRange) {
  const HearCase& c = GetParam();
  load();
  freeze_player();
  Soldier s = soldier({0.5f, 0, c.distance}, 0, [](AI& ai) { ai.standWatch = true; });
  // Runs past the first second after the spawn, in which a soldier ignores the player. Otherwise
  // the quiet cases would pass for the wrong reason.
  run(1.6f);
  ASSERT_FALSE(s.ai->heardPlayer);
  const Vec3 post = s.position();
  // The hit comes before the shot, so the soldier is already alerted when the shot is fired.
  if (c.hit) s.health().apply_damage(10, fps::DamageSource::player());
  player_fires(c.silent);
  run(0.7f);
  EXPECT_EQ(s.ai->heardPlayer, c.heard);
  run(3);
  // How much nearer the soldier has come to the player: starting 25 m away and now at 18 m gives
  // 7. A guard that stays put gives about 0.
  const float approached = flat_distance(post, player_position()) - flat_distance(s.position(), player_position());
  if (c.engaged) {
    EXPECT_GT(approached, 5.0f);
  } else {
    EXPECT_LT(approached, 0.1f);
    EXPECT_FALSE(s.ai->targetVisible);
  }
}

// The distances 25 and 31 lie on either side of the listen range. The last case repeats the
// unheard shot at 31 after a hit, and there the soldier comes although heardPlayer stays false.
INSTANTIATE_TEST_SUITE_P(
    Shots, Hearing,
    ::testing::Values(HearCase{"LoudAt25", 25, false, false, true, true},
                      HearCase{"LoudAt31", 31, false, false, false, false},
                      HearCase{"SilencedAt25", 25, true, false, false, false},
                      HearCase{"LoudAt31AfterAHit", 31, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Alert { None, Sprint, Shot, Hit };

struct BehindCase {
  const char* name;
  float player_angle;  // degrees between the soldier's facing and the way to the player
  Alert alert;
  bool seen;
};

class BackCheck : public AiFixture, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(BackCheck, APlayerRightBehindIsSeenOnlyWhenHeSprintsOrHasBeenNoticed) {
  const BehindCase& c = GetParam();
  load();
  freeze_player();
  const Vec3 post{0.5f, 0, 8};
  // The yaw is built from the direction to the player, so an angle of 0 looks straight at him and
  // 180 turns the back exactly to him, despite the post's sideways offset of 0.5.
  Soldier s = soldier(post, yaw_towards(post, player_position()) + c.player_angle,
                      [](AI& ai) { ai.standWatch = true; });
  run(1.6f);
  // Sprinting stays on during the wait below, while the shot and the hit are single events that
  // the soldier has to remember.
  switch (c.alert) {
    case Alert::None:
      break;
    case Alert::Sprint:
      rig.mover->sprint_active = true;
      break;
    case Alert::Shot:
      player_fires();
      break;
    case Alert::Hit:
      s.health().apply_damage(10, fps::DamageSource::player());
      break;
  }
  // Stops at the first sighting; an unseen player must stay unseen for the full three seconds.
  bool seen = run_until(3, [&] { return s.ai->targetVisible; });
  EXPECT_EQ(seen, c.seen);
  // A target is set even when he is not seen, so the negative cases fail in the sight check and
  // not for want of a target.
  EXPECT_EQ(s.ai->target.get(), rig.body) << "the roster proposed him either way";
  if (!c.seen) {
    EXPECT_TRUE(s.ai->playerIsBehind);
    EXPECT_TRUE(s.ai->sightBlocked);
  } else {
    EXPECT_FALSE(s.ai->playerIsBehind);
    // Seeing him comes before facing him, so the turn gets two seconds to finish.
    run(2);
    EXPECT_GT(facing(s, player_position()), 0.99f) << "turned on him";
  }
}

// The border of "behind" lies between 115 and 120 degrees. The last three cases keep the player at
// 180 and change one thing each.
INSTANTIATE_TEST_SUITE_P(Cases, BackCheck,
                         ::testing::Values(BehindCase{"RightBehind", 180, Alert::None, false},
                                           BehindCase{"Behind120Degrees", 120, Alert::None, false},
                                           BehindCase{"Aside115Degrees", 115, Alert::None, true},
                                           BehindCase{"InFront", 0, Alert::None, true},
                                           BehindCase{"Sprinting", 180, Alert::Sprint, true},
                                           BehindCase{"Heard", 180, Alert::Shot, true},
                                           BehindCase{"HitRecently", 180, Alert::Hit, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class Perception : public AiFixture {};

TEST_F(Perception, ACompanionDoesNotShootThroughThePlayer) {
  load();
  freeze_player();
  // Companion, player and enemy on one line.
  Soldier companion = soldier({0.3f, 0, -6}, 0, [](AI& ai) {
    ai.factionNum = 1;
    ai.standWatch = true;
    ai.IsAllowToAttack = true;
  });
  // The enemy mirrors the companion about the origin, so the line from (0.3, -6) to (-0.3, 6)
  // passes through it.
  Soldier enemy = soldier({-0.3f, 0, 6}, 180, [](AI& ai) { ai.standWatch = true; });
  for (int i = 0; i < 4 * 60; ++i) {
    // Checked on every frame, since a single check at the end would miss a short burst of fire.
    step();
    ASSERT_FALSE(companion.ai->targetVisible);
    ASSERT_FALSE(companion.ai->AmAttacking);
  }
  // The companion has picked its enemy, so the blocked line of sight is what holds its fire.
  EXPECT_EQ(companion.ai->target.get(), &enemy.root());
  EXPECT_TRUE(companion.ai->sightBlocked);

  // Nothing but the player moves, which shows that he was the obstacle.
  move_player({4, 0, 0});
  EXPECT_TRUE(run_until(3, [&] { return companion.ai->AmAttacking; }));
}

struct LeanCase {
  const char* name;
  bool alerted;  // hit just before
  float lean_amount;
  bool on_lean_point;
};

class Lean : public AiFixture, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(Lean, AnAlertedSoldierAimsAtThePlayersLeanPoint) {
  const LeanCase& c = GetParam();
  load();
  freeze_player();
  GameObject* lean = rig.mover->lean_object.get();
  ASSERT_NE(lean, nullptr);
  // The lean point is placed by hand, 0.8 m to the side and 0.7 m up, clearly apart from the body.
  lean->transform().set_position(player_position() + Vec3(0.8f, 0.7f, 0));  // peeking right
  rig.mover->lean_amount = c.lean_amount;
  Soldier s = soldier({0.5f, 0, 10}, 180, [](AI& ai) { ai.standWatch = true; });
  run(1.6f);
  if (c.alerted) s.health().apply_damage(10, fps::DamageSource::player());
  run(1);
  if (c.on_lean_point) {
    EXPECT_EQ(s.ai->target.get(), lean);
    // The lean point is itself the spot to aim at, so no height is added. The body's aim point is
    // raised by a quarter of 1.8, which is 0.45.
    EXPECT_EQ(s.ai->targetEyeHeight, 0.0f);
    EXPECT_TRUE(s.ai->targetVisible);
    EXPECT_TRUE(s.ai->pursueTarget);
    // Standing straight again, he is the target once more.
    rig.mover->lean_amount = 0;
    run(0.7f);
  }
  // Reached in all three cases: the soldier that aimed at the lean point must have gone back to
  // the body by now.
  EXPECT_EQ(s.ai->target.get(), rig.body);
  EXPECT_FLOAT_EQ(s.ai->targetEyeHeight, 1.8f * 0.25f);
}

// The second case lacks the alert and the third leans too little, so both conditions are needed;
// the least lean that counts lies between 0.05 and 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Lean,
                         ::testing::Values(LeanCase{"AlertedAndLeaning", true, 0.5f, true},
                                           LeanCase{"CalmAndLeaning", false, 0.5f, false},
                                           LeanCase{"AlertedBarelyLeaning", true, 0.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
