/*
 * Checks what damage does to a soldier: whether it counts, whether the soldier turns on its
 * attacker, what death shuts down, which game hooks fire and how the invulnerable blinking phase
 * runs. Damage enters through apply_damage() with a source or through kill_by_air_strike(), and
 * the outcome is read from the brain, the body parts and recorded callbacks. Two parameterised
 * suites hold the reaction and hook rules as tables, and the blink fixture shares one
 * frame-by-frame check between both ways of starting to blink. The tests run at least one frame
 * after building their soldiers and before hurting them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/mesh_renderer.h"
#include "fps/layers.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_pose.h"
#include "soldier_scene.h"

using fps::DamageSource;
using test::Soldier;

namespace {

class SoldierHealthTest : public test::SoldierScene {};

// Records what happened to its soldier at the moment its death cry was asked for.
class RecordingDeathSound : public fps::DeathSound {
 public:
  int plays = 0;
  // Starts as true so that a cry that was never requested fails the test too; only
  // play_death_sound() can turn it false.
  bool voice_playing_at_death = true;
  engine::Ref<engine::audio::AudioSource> voice;
  void play_death_sound() override {
    ++plays;
    voice_playing_at_death = voice && voice->is_playing();
  }
};

enum class Attacker { Player, EnemySoldier, FriendlySoldier };
enum class Expect { Unchanged, Player, Attacker };

// One row: the victim's brain flags before the hit, who hits it and how hard, and whom it should
// be targeting afterwards.
struct ReactionCase {
  const char* name;
  bool hunting;
  bool already_damaged;
  bool ignore_friendly_fire;
  Attacker attacker;
  float damage;  // of 100 hit points
  Expect target;
};

class HitReactionTest : public SoldierHealthTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(HitReactionTest, TurnsOnTheAttackerBelowSixtyFivePercent) {
  const ReactionCase& c = GetParam();
  // The player and both other soldiers exist in every row, whoever attacks, so a wrong choice of
  // target has something to pick.
  engine::GameObject& body = player({0, 1.355f, -20});
  Soldier victim = soldier("Victim", {0, 0, 0}, 2);
  Soldier enemy = soldier("Enemy", {5, 0, 0}, 1);
  Soldier friendly = soldier("Friend", {-5, 0, 0}, 2);
  frames(1);
  victim.brain->huntPlayer = c.hunting;
  victim.brain->damaged = c.already_damaged;
  victim.brain->ignoreFriendlyFire = c.ignore_friendly_fire;

  DamageSource source = c.attacker == Attacker::Player         ? DamageSource::player()
                        : c.attacker == Attacker::EnemySoldier ? DamageSource::from(*enemy.brain)
                                                               : DamageSource::from(*friendly.brain);
  // Time moves on before the hit, so attackedTime can match only if it was taken at the hit
  // itself.
  frames(3);
  float hit_time = static_cast<float>(world.time().time);
  // The result reports a kill, not a hit. The hardest row takes 50 of 100 points, so it is false
  // throughout.
  EXPECT_FALSE(victim.health().apply_damage(c.damage, source));
  // Checked before the switch because the time of the attack is recorded even when the victim does
  // not turn on anyone.
  EXPECT_FLOAT_EQ(victim.brain->attackedTime, hit_time);

  fps::SoldierBrain& b = *victim.brain;
  switch (c.target) {
    case Expect::Unchanged:
      EXPECT_EQ(b.target.get(), nullptr);
      EXPECT_EQ(b.damaged, c.already_damaged);
      EXPECT_FALSE(b.playerAttacked);
      break;
    case Expect::Player:
      EXPECT_EQ(b.target.get(), &body);
      EXPECT_TRUE(b.damaged);
      EXPECT_TRUE(b.playerAttacked);
      EXPECT_FALSE(b.TargetAIComponent);
      // A quarter of the player's capsule height of 1.8, which is 0.45.
      EXPECT_FLOAT_EQ(b.targetEyeHeight, 1.8f * 0.25f);
      break;
    case Expect::Attacker:
      EXPECT_EQ(b.target.get(), enemy.root);
      EXPECT_EQ(b.TargetAIComponent.get(), enemy.brain);
      EXPECT_FLOAT_EQ(b.targetEyeHeight, enemy.brain->eyeHeight);
      EXPECT_TRUE(b.damaged);
      EXPECT_FALSE(b.playerAttacked);
      break;
  }
}

// The threshold is strict: 36 damage leaves 64 points and triggers the reaction, while 35 leaves
// exactly 65 and does not. ignoreFriendlyFire holds back the reaction to the player only, since an
// enemy soldier still becomes the target with it set. A victim that is hunting or already damaged
// keeps what it had.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitReactionTest,
    ::testing::Values(ReactionCase{"PlayerBelowThreshold", false, false, false, Attacker::Player, 36, Expect::Player},
                      ReactionCase{"PlayerAtThreshold", false, false, false, Attacker::Player, 35, Expect::Unchanged},
                      ReactionCase{"IgnoresFriendlyFire", false, false, true, Attacker::Player, 50, Expect::Unchanged},
                      ReactionCase{"EnemySoldier", false, false, false, Attacker::EnemySoldier, 50, Expect::Attacker},
                      ReactionCase{"EnemySoldierDespiteIgnoringThePlayer", false, false, true, Attacker::EnemySoldier,
                                   50, Expect::Attacker},
                      ReactionCase{"SameFactionSoldier", false, false, false, Attacker::FriendlySoldier, 50,
                                   Expect::Unchanged},
                      ReactionCase{"Hunting", true, false, false, Attacker::Player, 50, Expect::Unchanged},
                      ReactionCase{"AlreadyDamaged", false, true, false, Attacker::EnemySoldier, 50,
                                   Expect::Unchanged}),
    [](const ::testing::TestParamInfo<ReactionCase>& i) { return std::string(i.param.name); });

TEST_F(SoldierHealthTest, ReactsOnceWhenTheHitPointsCrossTheThresholdOverSeveralHits) {
  Soldier victim = soldier("Victim", {0, 0, 0}, 2);
  Soldier first = soldier("First", {5, 0, 0}, 1);
  Soldier second = soldier("Second", {-5, 0, 0}, 1);
  frames(1);
  victim.health().apply_damage(20, DamageSource::from(*first.brain));
  victim.health().apply_damage(10, DamageSource::from(*first.brain));
  EXPECT_FALSE(victim.brain->damaged);  // 70 left
  // This hit goes from 70 to 60 and crosses the threshold, so its source becomes the target,
  // although the first soldier has done more damage in total (30 against 10).
  victim.health().apply_damage(10, DamageSource::from(*second.brain));
  EXPECT_EQ(victim.brain->target.get(), second.root);
  victim.health().apply_damage(10, DamageSource::from(*first.brain));
  EXPECT_EQ(victim.brain->target.get(), second.root);  // stays on the first it turned on
}

TEST_F(SoldierHealthTest, DeathStopsAndDisablesEverythingThatActs) {
  Soldier s = soldier("Victim", {0, 0, 0}, 2);
  s.health().remove_after = 1;
  frames(2);
  // Set by hand, together with the routine below, so that death has something to clear; otherwise
  // the later checks would pass without any work being done.
  s.brain->AmAttacking = true;
  // The routine never ends by itself, so a count of zero after death means it was stopped. The
  // lambda captures nothing, which lets the coroutine outlive the temporary closure that created
  // it.
  ASSERT_TRUE(s.brain->start_routine([]() -> engine::Routine {
    for (;;) co_await engine::wait_seconds(1);
  }()).valid());

  EXPECT_FALSE(s.health().apply_damage(60, DamageSource::player()));
  EXPECT_TRUE(s.health().apply_damage(40, DamageSource::player()));  // exactly 0 kills
  EXPECT_TRUE(s.health().dead);
  EXPECT_EQ(s.brain->stops, 1);
  EXPECT_EQ(s.brain->running_routine_count(), 0u);
  EXPECT_FALSE(s.brain->enabled());
  EXPECT_FALSE(s.brain->AmAttacking);
  EXPECT_FALSE(s.body.animator->enabled());
  EXPECT_FALSE(s.body.gun->enabled());
  EXPECT_FALSE(s.body.agent->enabled());
  EXPECT_TRUE(s.body.pose->fallen());
  auto boxes = s.root->get_all_in_children<fps::HitLocation>();
  // Without this count an empty list would let the layer loop below pass without checking a single
  // box.
  ASSERT_EQ(static_cast<int>(boxes.size()), s.body.hit_box_count);
  for (auto* box : boxes) EXPECT_EQ(box->game_object().layer(), fps::kLayerRagdoll);

  // A dead soldier takes no more hits.
  EXPECT_FALSE(s.health().apply_damage(10, DamageSource::player()));
  // Still one stop, so the second hit did not run the death handling again.
  EXPECT_EQ(s.brain->stops, 1);

  // Unlike the plain pointer in s.root, this reference turns false once the object is gone, so it
  // can be tested after the removal.
  engine::ObjectRef ref(s.root);
  // With remove_after at 1 second, about 60 frames, 58 frames fall just short of the removal and
  // 61 lie just past it.
  frames(58);
  EXPECT_TRUE(ref);
  frames(3);
  EXPECT_FALSE(ref);  // removed remove_after seconds later
}

TEST_F(SoldierHealthTest, InvulnerableSoldierAndNonsenseAmountsAreIgnored) {
  Soldier s = soldier("Victim", {0, 0, 0}, 2);
  frames(1);
  EXPECT_FALSE(s.health().apply_damage(-50, DamageSource::player()));
  // NaN compares false with everything, so a test such as "amount <= 0" would not catch it, and
  // subtracting it would turn the hit points into NaN.
  EXPECT_FALSE(s.health().apply_damage(std::nanf(""), DamageSource::player()));
  EXPECT_FLOAT_EQ(s.health().hit_points, 100);
  s.health().may_take_damage = false;
  EXPECT_FALSE(s.health().apply_damage(500, DamageSource::player()));
  EXPECT_FLOAT_EQ(s.health().hit_points, 100);
  // -16 is the value from before any attack, so none of the ignored hits was recorded as one.
  EXPECT_FLOAT_EQ(s.brain->attackedTime, -16);
}

enum class Killer { Player, Soldier, AirStrike };
// One row of the hook table. The expected names are compared as a whole list, so their order and
// number count as well.
struct HookCase {
  const char* name;
  bool companion;
  bool sniper;
  Killer killer;
  std::vector<std::string> expected;
};

class DeathHooksTest : public SoldierHealthTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(DeathHooksTest, CallsTheGameHooksForItsKindOfDeath) {
  const HookCase& c = GetParam();
  fps::SoldierBodyOptions o;
  o.companion = c.companion;
  o.sniper = c.sniper;
  // The position is the one the air strike hook must report. The killer below gets the opposite
  // faction, so a companion is shot by an enemy and an enemy by a companion's side.
  Soldier victim = soldier("Victim", {3, 0, 4}, c.companion ? 1 : 2, o);
  Soldier killer = soldier("Killer", {-5, 0, 0}, c.companion ? 2 : 1);
  frames(1);
  // The hooks capture this local by reference, so no death may be triggered after the test body
  // has returned.
  std::vector<std::string> calls;
  auto& h = victim.health();
  h.on_died = [&](bool sniper) { calls.push_back(sniper ? "died sniper" : "died"); };
  h.on_companion_died = [&] { calls.push_back("companion died"); };
  h.on_killed_by_player = [&] { calls.push_back("killed by player"); };
  h.on_air_strike_kill = [&](engine::Vec3 p) {
    EXPECT_EQ(p, engine::Vec3(3, 0, 4));
    calls.push_back("air strike");
  };
  switch (c.killer) {
    // 150 exceeds the default 100 hit points, so a single hit kills.
    case Killer::Player: h.apply_damage(150, DamageSource::player()); break;
    case Killer::Soldier: h.apply_damage(150, DamageSource::from(*killer.brain)); break;
    case Killer::AirStrike: h.kill_by_air_strike(); break;
  }
  EXPECT_TRUE(h.dead);
  EXPECT_EQ(calls, c.expected);
  // A second missile or bullet reaches a dead soldier: nothing more happens.
  h.kill_by_air_strike();
  h.apply_damage(50, DamageSource::player());
  EXPECT_EQ(calls, c.expected);
}

// For an enemy, the hook for the cause comes before the general one, as in "killed by player" and
// then "died". A companion reports only its own hook, even when the player shot it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeathHooksTest,
    ::testing::Values(
        HookCase{"EnemyShotBySoldier", false, false, Killer::Soldier, {"died"}},
        HookCase{"SniperShotBySoldier", false, true, Killer::Soldier, {"died sniper"}},
        HookCase{"EnemyShotByPlayer", false, false, Killer::Player, {"killed by player", "died"}},
        HookCase{"CompanionShotByPlayer", true, false, Killer::Player, {"companion died"}},
        HookCase{"CompanionShotBySoldier", true, false, Killer::Soldier, {"companion died"}},
        HookCase{"EnemyByAirStrike", false, false, Killer::AirStrike, {"air strike", "died"}}),
    [](const ::testing::TestParamInfo<HookCase>& i) { return std::string(i.param.name); });

TEST_F(SoldierHealthTest, AirStrikeKillsWhateverTheHitPoints) {
  fps::SoldierBodyOptions o;
  o.hit_points = 100000;
  Soldier s = soldier("Tank", {0, 0, 0}, 2, o);
  frames(1);
  s.health().kill_by_air_strike();
  EXPECT_TRUE(s.health().dead);
  EXPECT_FALSE(s.brain->enabled());
  EXPECT_TRUE(s.body.pose->fallen());
}

TEST_F(SoldierHealthTest, FirstDeathSoundPlaysAfterTheVoicesStopped) {
  Soldier s = soldier("Victim", {0, 0, 0}, 2);
  auto& voice = s.root->add<engine::audio::AudioSource>();
  voice.set_play_on_awake(false);
  // Looping keeps the voice busy until something stops it. Otherwise silence at death could simply
  // mean that the 2 second clip had run out.
  voice.set_loop(true);
  voice.set_clip(engine::audio::AudioClip::tone("taunt", 200, 2.0f, 0.5f, 1000));
  auto& cry = s.body.death_sound_slot->add<RecordingDeathSound>();
  cry.voice = voice;
  // A second sound deeper in the same slot must stay silent, which shows that only the first one
  // found is played.
  engine::GameObject& deeper = world.create_object("Deeper", s.body.death_sound_slot);
  auto& second = deeper.add<RecordingDeathSound>();
  frames(1);
  voice.play();
  frames(1);
  ASSERT_TRUE(voice.is_playing());

  s.health().apply_damage(100, DamageSource::player());
  EXPECT_EQ(cry.plays, 1);
  // Recorded inside the cry's own call, so it proves the order: the voice had stopped before the
  // cry was requested.
  EXPECT_FALSE(cry.voice_playing_at_death);
  EXPECT_EQ(second.plays, 0);
  EXPECT_FALSE(voice.is_playing());
}

TEST_F(SoldierHealthTest, FallsAwayFromTheShooter) {
  // DamageSource::player() takes no position, so the direction of the fall has to follow from
  // where the player stands.
  player({0, 1.355f, -10});
  Soldier s = soldier("Victim", {0, 0, 0}, 2);
  frames(1);
  s.health().apply_damage(100, DamageSource::player());
  frames(60);
  // Shot from -z: the body lies with its head toward +z.
  engine::Vec3 up = s.body.model->transform().up();
  EXPECT_GT(up.z, 0.95f);
  EXPECT_NEAR(up.y, 0.0f, 0.1f);
}

class BlinkTest : public SoldierHealthTest {
 protected:
  void SetUp() override {
    s = soldier("Replacement", {0, 0, 0}, 2);
    frames(1);
    // Holding shared pointers keeps the original materials alive while the renderers show others,
    // so comparing pointers later stays meaningful.
    for (auto& r : s.health().renderers) originals.push_back(r->material);
    // With no renderers, shows_originals() would return true without comparing anything.
    ASSERT_FALSE(originals.empty());
  }
  // Compares by index and by identity, so the order of the renderers must stay the same during a
  // test.
  bool shows_originals() const {
    for (size_t i = 0; i < originals.size(); ++i)
      if (s.health().renderers[i]->material != originals[i]) return false;
    return true;
  }
  std::shared_ptr<engine::render::Material> shown() const { return s.health().renderers.front()->material; }
  // Call this straight after blinking was switched on, with no frame in between, because the count
  // of 300 begins with the first frame run here.
  void expect_blinks_for_exactly_300_frames() {
    auto& h = s.health();
    std::shared_ptr<engine::render::Material> previous;
    // Covers frames 1 to 299, in which the soldier must still blink; the frame after the loop is
    // the 300th and ends it. As previous starts out null, the first frame may show either of the
    // two materials.
    for (int frame = 1; frame < 300; ++frame) {
      frames(1);
      ASSERT_FALSE(h.may_take_damage) << frame;
      ASSERT_TRUE(h.blink) << frame;
      auto now = shown();
      ASSERT_TRUE(now == h.blink_material_a || now == h.blink_material_b) << frame;
      ASSERT_NE(now, previous) << frame;  // the two alternate every frame
      for (auto& r : h.renderers) ASSERT_EQ(r->material, now);
      previous = now;
    }
    EXPECT_FALSE(h.apply_damage(50, DamageSource::player()));
    frames(1);
    EXPECT_TRUE(h.may_take_damage);
    EXPECT_FALSE(h.blink);
    EXPECT_TRUE(shows_originals());
    EXPECT_FLOAT_EQ(h.hit_points, 100);
    // False means "not killed" here, whereas the same call before the last frame was refused. Only
    // the hit points tell the two apart.
    EXPECT_FALSE(h.apply_damage(50, DamageSource::player()));
    EXPECT_FLOAT_EQ(h.hit_points, 50);
  }
  Soldier s;
  std::vector<std::shared_ptr<engine::render::Material>> originals;
};

TEST_F(BlinkTest, StartBlinkLastsExactly300Frames) {
  s.health().start_blink();
  EXPECT_FALSE(s.health().may_take_damage);
  expect_blinks_for_exactly_300_frames();
}

// Here nothing but the two flags is set, so the 300 frames must be counted correctly without a
// call to start_blink().
TEST_F(BlinkTest, FlagsSetByTheSpawnerBlinkTheSameWay) {
  s.health().may_take_damage = false;
  s.health().blink = true;
  expect_blinks_for_exactly_300_frames();
}

TEST_F(BlinkTest, DeathWhileBlinkingRestoresTheOriginalLook) {
  s.health().start_blink();
  frames(10);
  // Makes sure a blink material is showing at the moment of death; otherwise the restored look
  // would prove nothing.
  ASSERT_FALSE(shows_originals());
  s.health().kill_by_air_strike();
  EXPECT_TRUE(shows_originals());
  // Further frames show that blinking does not resume on the dead body.
  frames(5);
  EXPECT_TRUE(shows_originals());
}

}  // namespace
