// The attack: permission to fire, the shooting range and angle, the search after losing
// sight, a dead target, and the voice during an engagement.
#include "tests/ai/ai_fixture.h"

namespace {

using namespace ai_test;

class Attack : public AiFixture {};

// Ten seconds without permission must show approach, sight and aim but no attack; then permission
// alone is switched on. As nothing else changes, the shot that follows proves that permission was
// what held the soldier back.
TEST_F(Attack, WithoutPermissionTheSoldierClosesInAndAimsButNeverFires) {
  load();
  freeze_player();
  Soldier s = soldier({0.5f, 0, 25}, 180, [](AI& ai) { ai.standWatch = true; });
  // The fixture counts 60 steps to a second, so this is ten seconds, checked at every step so that
  // a brief attack cannot slip by.
  for (int i = 0; i < 10 * 60; ++i) {
    step();
    ASSERT_FALSE(s.ai->AmAttacking) << "at " << now();
  }
  EXPECT_EQ(s.gun().bullets_left, s.gun().bullets_per_clip);
  EXPECT_TRUE(s.ai->targetVisible);
  const float d = engine::math::distance(s.position(), player_position());
  EXPECT_LE(d, s.ai->shootRange + 0.1f);
  EXPECT_GT(d, 10.0f) << "stopped at shooting range, not on top of him";
  // The value is the cosine of the angle off the player; 0.99 allows about 8 degrees.
  EXPECT_GT(facing(s, player_position()), 0.99f);

  s.ai->IsAllowToAttack = true;
  EXPECT_TRUE(run_until(3, [&] { return s.ai->AmAttacking; }));
  EXPECT_TRUE(run_until(4, [&] { return s.gun().bullets_left < s.gun().bullets_per_clip; }));
}

struct ShotCase {
  const char* name;
  Vec3 target;       // from the shooter at the origin
  float yaw_offset;  // the shooter's facing, off the line to the target
  bool pin_facing;   // keep the facing (no turn)
  bool fires;
};

class ShotGate : public AiFixture, public ::testing::WithParamInterface<ShotCase> {};

// A soldier against a soldier target on flat ground, so the distance is exact.
TEST_P(ShotGate, ShootsOnlyInsideRangeAndAngle) {
  const ShotCase& c = GetParam();
  load(without_player());
  const Vec3 origin{0, 0, 0};
  // The fixture makes soldiers of faction 2, so the target is moved to faction 1 to be an enemy.
  // It gets no permission to attack.
  Soldier target = soldier(c.target, 0, [](AI& ai) {
    ai.factionNum = 1;
    ai.standWatch = true;
  });
  Soldier s = soldier(origin, yaw_towards(origin, c.target) + c.yaw_offset, [](AI& ai) {
    ai.standWatch = true;
    ai.IsAllowToAttack = true;
  });
  if (c.pin_facing) s.ai->turning = true;  // as if a turn were under way: no new one starts
  // Taken before any step, so the pinned cases can show below that the soldier really did not
  // turn.
  const float start_facing = facing(s, c.target);
  bool fired = run_until(4, [&] { return s.ai->AmAttacking; });
  EXPECT_EQ(fired, c.fires);
  // These hold in the cases without a shot too, so a refusal must come from range or angle and not
  // from an unseen target.
  EXPECT_EQ(s.ai->target.get(), &target.root());
  EXPECT_TRUE(s.ai->targetVisible);
  EXPECT_FLOAT_EQ(engine::math::distance(s.position(), target.position()), engine::math::magnitude(c.target));
  if (c.pin_facing)
    EXPECT_FLOAT_EQ(facing(s, c.target), start_facing);
  else
    EXPECT_GT(facing(s, c.target), 0.999f) << "turned to the target";
}

// The first two cases start 40 degrees off and may turn, so distance decides: (8.94, 11.92) is
// 14.9 away and fires, while (9, 12) is exactly 15 and does not, so the limit itself is outside.
// The other two stand 10 away with the facing pinned, on opposite sides of the line, and put the
// angle limit between 2.5 and 3.5 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotGate,
    ::testing::Values(ShotCase{"Inside15", {8.94f, 0, 11.92f}, 40, false, true},
                      ShotCase{"Exactly15", {9, 0, 12}, 40, false, false},
                      ShotCase{"TwoAndAHalfDegreesOff", {6, 0, 8}, 2.5f, true, true},
                      ShotCase{"ThreeAndAHalfDegreesOff", {6, 0, 8}, -3.5f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Attack, AfterLosingSightTheSoldierSearchesSixSecondsThenGivesUp) {
  Arena arena;
  add_room(arena, {-8, 0, 8}, 2);
  load(arena);
  freeze_player();
  Soldier s = soldier({0.5f, 0, 25}, 180, [](AI& ai) { ai.standWatch = true; });
  const Vec3 post = s.position();
  ASSERT_TRUE(run_until(3, [&] { return s.ai->targetVisible; }));
  move_player({-8, 0, 8});  // into the room
  step();
  // The brain sets its timeout to six seconds after the last sight, so taking 6 off gives that
  // moment back: a timeout of 9 means last seen at 3.
  const float last_seen = s.ai->timeout - 6;

  // Stops 0.4 seconds short of the six, so the checks inside do not depend on the exact step at
  // which the search ends.
  while (now() < last_seen + 5.6f) {
    step();
    ASSERT_FALSE(s.ai->targetVisible);
    ASSERT_EQ(s.ai->target.get(), rig.body) << "still after him at " << now() - last_seen;
    ASSERT_FLOAT_EQ(s.ai->speedAmt, s.ai->runSpeed);
  }
  EXPECT_LT(flat_distance(s.position(), player_position()), flat_distance(post, player_position()) - 10);

  // Brings the time to about 6.8 seconds after the last sight, past the end of the search.
  run(1.2f);
  EXPECT_FLOAT_EQ(s.ai->speedAmt, s.ai->walkSpeed) << "walking back to its post";
  EXPECT_FALSE(s.ai->heardPlayer);
  EXPECT_LT(s.ai->timeout, now());
  ASSERT_NE(s.body.agent, nullptr);
  EXPECT_EQ(s.body.agent->destination(), s.ai->startPosition);
  EXPECT_EQ(s.ai->startPosition, post);
}

TEST_F(Attack, ADeadTargetEndsTheAttack) {
  load(without_player());
  Soldier target = soldier({6, 0, 8}, 0, [](AI& ai) {
    ai.factionNum = 1;
    ai.standWatch = true;
  });
  Soldier s = soldier({0, 0, 0}, 0, [](AI& ai) { ai.standWatch = true; });
  ASSERT_TRUE(run_until(3, [&] { return s.ai->targetVisible; }));
  // Set by hand so that the check below shows the flag being cleared and not merely never raised.
  s.ai->damaged = true;
  target.health().apply_damage(1000, fps::DamageSource{});
  run(0.7f);
  EXPECT_FALSE(s.ai->TargetAIComponent);
  EXPECT_FALSE(s.ai->targetVisible);
  EXPECT_FALSE(s.ai->damaged);
  EXPECT_EQ(s.ai->timeout, 0.0f);
}

TEST_F(Attack, AFiringSoldierOutOfSightIsHeard) {
  Arena arena;
  arena.player = false;
  arena.boxes.push_back({{0, 1.5f, 4}, {6, 3, 0.5f}, fps::kLayerCover});
  load(arena);
  Soldier shooter = soldier({0.4f, 0, 8}, 180, [](AI& ai) { ai.factionNum = 1; });
  Soldier s = soldier({0, 0, 0}, 0, [](AI& ai) { ai.standWatch = true; });
  // The target is chosen although cover stands between the two, so sight is not needed for the
  // choice.
  ASSERT_TRUE(run_until(2, [&] { return s.ai->target.get() == &shooter.root(); }));
  run(1.5f);
  EXPECT_TRUE(s.ai->sightBlocked);
  EXPECT_FALSE(s.ai->heardTarget) << "a quiet soldier behind cover is not noticed";
  // An attack time in the future is what the listening soldier takes for firing, so no real shot
  // is needed.
  shooter.ai->attackTime = now() + 2;  // busy shooting
  ASSERT_TRUE(run_until(0.7f, [&] { return s.ai->heardTarget; }));
  EXPECT_GT(s.ai->timeout, now() + 5);
}

TEST_F(Attack, TheAlertPlaysOncePerEngagementAndTauntsKeepTheirDelay) {
  Arena arena;
  add_room(arena, {-20, 0, 0}, 2);
  load(arena);
  freeze_player();
  Soldier s = soldier({0.5f, 0, 12}, 180, [](AI& ai) {
    ai.standWatch = true;
    ai.alertSnds = {clip("alert")};
    ai.tauntSnds = {clip("taunt1"), clip("taunt2")};
    // A chance of 1 takes luck out of the test and leaves the delay as the limit on taunts.
    ai.tauntChance = 1;
    ai.tauntDelay = 2;
  });
  ASSERT_TRUE(run_until(3, [&] { return s.ai->targetVisible; }));
  run(10);
  EXPECT_EQ(plays_of("alert"), 1u);
  std::vector<double> taunts;
  for (const auto& r : audio().records())
    if (r.clip_name().starts_with("taunt")) {
      taunts.push_back(r.time);
      EXPECT_FLOAT_EQ(r.volume, 0.7f);
      EXPECT_GE(r.pitch, 0.94f);
      EXPECT_LE(r.pitch, 1.0f);
    }
  // Guards the loop below, which would pass without checking anything if fewer than two taunts had
  // played.
  ASSERT_GE(taunts.size(), 3u);
  for (size_t i = 1; i < taunts.size(); ++i) EXPECT_GT(taunts[i] - taunts[i - 1], 2.0);

  // Lost and given up, then found again: a new engagement, a new alert.
  move_player({-20, 0, 0});
  // Longer than the six second search, so the engagement has ended before the player returns.
  run(7.5f);
  EXPECT_FALSE(s.ai->alertTaunt);
  move_player({0, 0, 0});
  ASSERT_TRUE(run_until(4, [&] { return s.ai->targetVisible; }));
  // The backend's count runs over the whole test: one alert from the first engagement and one from
  // the second.
  EXPECT_EQ(plays_of("alert"), 2u);
}

TEST_F(Attack, WithNoChanceThereIsNoTaunt) {
  load();
  freeze_player();
  Soldier s = soldier({0.5f, 0, 12}, 180, [](AI& ai) {
    ai.standWatch = true;
    ai.tauntSnds = {clip("taunt")};
    ai.tauntChance = 0;
  });
  ASSERT_TRUE(run_until(3, [&] { return s.ai->targetVisible; }));
  // Time enough for several taunts at the two second delay used in the test above, so silence here
  // comes from the chance of 0.
  run(8);
  EXPECT_EQ(plays_of("taunt"), 0u);
}

}  // namespace
