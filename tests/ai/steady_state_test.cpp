// A fight between two sides and a hunter, once under way, allocates nothing per frame:
// sight rays, hearing, the sequences, shots, turns, voices and footsteps.
#include "tests/ai/ai_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace ai_test;

class AiSteadyState : public AiFixture {};

TEST_F(AiSteadyState, AnEngagementAllocatesNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sequence frames bypass their pool under the address sanitizer";
#endif
  load();
  rig.avatar->damage_allowed = [] { return false; };
  std::vector<Soldier> soldiers;
  const auto voice = [](AI& ai) {
    ai.IsAllowToAttack = true;
    ai.standWatch = true;
    ai.footSteps = {clip("step")};
    ai.tauntSnds = {clip("taunt")};
    ai.alertSnds = {clip("alert")};
    ai.tauntChance = 1;
  };
  for (int i = 0; i < 6; ++i) {
    const float x = -7.5f + 3.0f * static_cast<float>(i);
    soldiers.push_back(soldier({x, 0, 20}, 180, voice));
    soldiers.push_back(soldier({x + 0.5f, 0, 32}, 180, [&](AI& ai) {
      voice(ai);
      ai.factionNum = 1;
    }));
  }
  soldiers.push_back(soldier({10.5f, 0, 40}, 180, [&](AI& ai) {
    voice(ai);
    ai.huntPlayer = true;
  }));
  for (Soldier& s : soldiers) s.health().may_take_damage = false;

  // Warm up: buffers and voices reach their working size, and the pool of sequence frames
  // holds as many as are ever live at once (every soldier in a shot and a turn).
  run(20);
  int attacking = 0;
  for (Soldier& s : soldiers) attacking += s.ai->AmAttacking ? 1 : 0;
  ASSERT_GE(attacking, 4) << "the fight is on";

  EXPECT_EQ(test::count_allocations(240, [&](int) { world.step(); }), 0);
}

}  // namespace
