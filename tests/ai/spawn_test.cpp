// The spawn: staying in the scene by chance, getting onto the navigation mesh, the blind
// first second, and the hunter's start.
#include "tests/ai/ai_fixture.h"

namespace {

using namespace ai_test;

class Spawn : public AiFixture {};

// The bounds are on the number removed, while chance is that of staying, so a chance of 1 removes
// none.
struct ChanceCase {
  const char* name;
  float chance;
  int min_removed;
  int max_removed;
};

class SpawnChance : public AiFixture, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(SpawnChance, RemovesSoldiersBeforeTheirFirstFrame) {
  const ChanceCase& c = GetParam();
  load(without_player());
  constexpr int kSoldiers = 200;
  std::vector<engine::ObjectRef> soldiers;
  for (int i = 0; i < kSoldiers; ++i) {
    GameObject& o = world.create_object("Soldier");
    o.add<AI>().randomSpawnChance = c.chance;
    soldiers.emplace_back(o);
  }
  // One step must be enough for the whole decision.
  step();
  int removed = 0;
  // A reference tests false once its object is gone, so this counts the removed soldiers.
  for (const auto& s : soldiers) removed += s ? 0 : 1;
  EXPECT_GE(removed, c.min_removed);
  EXPECT_LE(removed, c.max_removed);
  // The roster keeps only the ones that stayed.
  EXPECT_EQ(static_cast<int>(roster->brains.size()), kSoldiers - removed);
}

// For one half, 100 of 200 are expected to go, with a standard deviation of about 7. The bounds of
// 70 and 130 are some four deviations away, so chance alone hardly ever fails the test.
INSTANTIATE_TEST_SUITE_P(Chances, SpawnChance,
                         ::testing::Values(ChanceCase{"always", 1.0f, 0, 0}, ChanceCase{"half", 0.5f, 70, 130},
                                           ChanceCase{"never", 0.0f, 200, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawn, OffTheMeshTheSoldierNeverMovesOrAttacks) {
  load();
  freeze_player();
  // Four metres above the floor, in plain view of the player below.
  Soldier s = soldier({2, 4, 8}, 180, [](AI& ai) { ai.IsAllowToAttack = true; });
  const Vec3 start = s.position();
  for (int i = 0; i < 60 * 6; ++i) {
    step();
    ASSERT_FALSE(s.ai->AmAttacking);
  }
  // An exact comparison: the soldier may not even sink towards the floor.
  EXPECT_EQ(s.position(), start);
  EXPECT_EQ(s.gun().bullets_left, s.gun().bullets_per_clip);
  EXPECT_FALSE(s.ai->target);
  EXPECT_EQ(s.ai->running_routine_count(), 0u) << "no behaviour without the mesh";

  // The same soldier on the floor does attack.
  Soldier grounded = soldier({2, 0, 8}, 180, [](AI& ai) { ai.IsAllowToAttack = true; });
  EXPECT_TRUE(run_until(4, [&] { return grounded.ai->AmAttacking; }));
}

TEST_F(Spawn, InTheFirstSecondTheSoldierIgnoresThePlayerAtPointBlankRange) {
  load();
  freeze_player();
  Soldier s = soldier({0.4f, 0, 2.5f}, 180, [](AI& ai) { ai.IsAllowToAttack = true; });
  // A positive spawnTime marks the end of the spawn, and the blind second is counted from there,
  // not from the creation of the soldier.
  ASSERT_TRUE(run_until(0.5f, [&] { return s.ai->spawnTime > 0; }));
  const float blind_until = s.ai->spawnTime + 1;
  // Stops 0.02 s early, slightly more than a frame of 0.0167 s, so the last step cannot cross the
  // end of the blind second.
  while (now() < blind_until - 0.02f) {
    ASSERT_FALSE(s.ai->targetVisible) << "at " << now() - s.ai->spawnTime << " s";
    ASSERT_FALSE(s.ai->AmAttacking);
    step();
  }
  EXPECT_EQ(s.gun().bullets_left, s.gun().bullets_per_clip);
  EXPECT_TRUE(run_until(1.5f, [&] { return s.ai->AmAttacking; }));
}

TEST_F(Spawn, AHunterTargetsThePlayerAndNeverGivesUp) {
  Arena arena;
  add_room(arena, {0, 0, 0}, 3);  // the player hides inside: never seen, never heard
  load(arena);
  freeze_player();
  Soldier s = soldier({0.5f, 0, 40}, 0, [](AI& ai) {
    // Starts on the companion's side on purpose: the hunter's start must override this and make it
    // 2.
    ai.factionNum = 1;
    ai.huntPlayer = true;
    ai.alertSnds = {clip("alert")};
  });
  run(0.3f);
  EXPECT_EQ(s.ai->factionNum, 2);
  EXPECT_EQ(s.ai->attackRange, 2048.0f);
  EXPECT_EQ(s.ai->target.get(), rig.body);
  EXPECT_FLOAT_EQ(s.ai->targetEyeHeight, 1.8f * 0.25f);

  // Far longer than a calm soldier's six-second search.
  float closest = flat_distance(s.position(), player_position());
  for (int i = 0; i < 20 * 60; ++i) {
    step();
    // The target is checked on every frame, because one that was lost and found again would look
    // right at the end.
    ASSERT_EQ(s.ai->target.get(), rig.body) << "at " << now();
    closest = std::min(closest, flat_distance(s.position(), player_position()));
  }
  EXPECT_TRUE(s.ai->alertTaunt) << "the attack never ended";
  // A single alert in twenty seconds shows that the attack was not left and begun anew.
  EXPECT_EQ(plays_of("alert"), 1u);
  EXPECT_FLOAT_EQ(s.ai->speedAmt, s.ai->runSpeed);
  EXPECT_LT(closest, 6.0f) << "ran to the room's wall";
}

}  // namespace
