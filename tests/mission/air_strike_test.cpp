// The air strike: the launcher's stock, the jet's flight and life, one homing missile per
// living enemy, each impact a kill the spawner counts, and the far clip of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "tests/mission/air_strike_fixture.h"

namespace mission_test {
namespace {

using engine::math::distance;

// Plays a mission frame by frame and follows an air strike from the launch to its last effects. A
// launch spawns a jet, the jet's sequence releases the homing missiles, and the impacts feed the
// kill count, the mission result and the release of the HUD button's lock. Most tests freeze the
// ordinary fight first, so that a death can come only from a missile. Level tables have to be set
// before the mission is built, and movement, impacts and removals show up only after the world has
// been stepped.
class AirStrikeTest : public AirStrikeFixture {
 protected:
  // Compares the number of tagged jets before and after the call, so a launch that adds none or
  // two is reported here. The last jet found is taken as the new one, which matters when an
  // earlier jet is still flying. Null comes back only when there is no jet at all.
  GameObject* launch() {
    result->AirStrikePressed = true;  // as the HUD's button does before calling
    const size_t before = jets().size();
    controller->bombard_enemies();
    const std::vector<GameObject*> now = jets();
    EXPECT_EQ(now.size(), before + 1);
    return now.empty() ? nullptr : now.back();
  }
};

TEST_F(AirStrikeTest, OneMissilePerLivingEnemyAndEachImpactKillsItsSoldierUntilTheMissionIsWon) {
  // Entry 0 stays empty because level numbers start at 1. Entry 1 holds a single wave of six
  // soldiers and no snipers, so the sixth death is also the end of the mission.
  levels = {LEVELS{}, LEVELS{{{6, 0}}}};
  start_mission();
  add_companions(3);
  // Clears may_take_damage on friend and foe alike. The missiles still kill below, because an air
  // strike's kill does not pass through that flag.
  freeze_the_fight();
  const std::vector<GameObject*> enemies = living();
  ASSERT_EQ(enemies.size(), 6u);

  GameObject* jet = launch();
  ASSERT_NE(jet, nullptr);
  step();  // the jet's first frame: the sequence waits a frame
  EXPECT_TRUE(missiles().empty());
  EXPECT_TRUE(jet->get<air_strike_movement>()->ThrowMissilesCalled);
  step();  // its second: every missile at once, from the launch point
  const Vec3 launch_point = jet->find_child("MissileSpawnPos")->transform().position();
  // Remembers each missile's target while the missile exists. Once it has landed, the key serves
  // only for comparison with the missiles still found, and the soldier is looked up through the
  // value.
  std::map<MissileMovement*, GameObject*> flying;
  for (MissileMovement* m : missiles()) flying[m] = m->MyDestObj.get();
  ASSERT_EQ(flying.size(), 6u);
  std::set<GameObject*> targets;
  for (const auto& [missile, target] : flying) {
    targets.insert(target);
    // At 60 units a second a missile covers 1 unit in a frame and the jet about 0.67, so 1.5
    // leaves room for one frame but not for a late or misplaced release.
    EXPECT_LT(distance(missile->transform().position(), launch_point), 1.5f);  // one frame of flight at most
  }
  // Six missiles with six different targets: equal sets rule out two missiles sharing a soldier
  // and any missile aimed at a companion.
  EXPECT_EQ(targets, std::set<GameObject*>(enemies.begin(), enemies.end()));

  // Every missile that lands leaves its own soldier dead, on that very frame.
  const size_t explosions_before = audio().plays_of("explosion_sound");
  int frames = 0;
  // The cap of 600 frames is 10 s of game time. A missile that never lands ends the loop and fails
  // the assertion after it instead of hanging the test.
  while (!flying.empty() && frames++ < 600) {
    step();
    const std::vector<MissileMovement*> still = missiles();
    for (auto it = flying.begin(); it != flying.end();) {
      if (std::find(still.begin(), still.end(), it->first) != still.end()) {
        EXPECT_TRUE(alive(it->second));
        ++it;
        continue;
      }
      EXPECT_FALSE(alive(it->second)) << it->second->name() << " outlived its missile";
      // Erasing returns the next iterator, which is why this path must not also increment.
      it = flying.erase(it);
    }
  }
  ASSERT_TRUE(flying.empty());
  EXPECT_EQ(audio().plays_of("explosion_sound") - explosions_before, 6u);
  for (GameObject* c : companions) EXPECT_TRUE(alive(c));
  EXPECT_EQ(GameManager::soldier_killed, 6);
  EXPECT_EQ(spawner->TotalEnemiesSpawned, 0);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);

  // The button's lock goes 4.5 s after the last explosion.
  run(4.4f);
  EXPECT_TRUE(result->AirStrikePressed);
  run(0.2f);
  EXPECT_FALSE(result->AirStrikePressed);
}

TEST_F(AirStrikeTest, WithNoLivingEnemyNothingIsFiredAndTheButtonStaysLocked) {
  levels = {LEVELS{}, LEVELS{{{2, 0}}}};
  start_mission();
  add_companions(2);
  freeze_the_fight();
  // Their bodies still lie there, brains switched off; only companions stand.
  for (GameObject* s : living()) {
    // The freeze took away their ability to be hurt, so it has to be given back before an ordinary
    // kill can work.
    s->get<fps::SoldierHealth>()->may_take_damage = true;
    kill(*s);
  }
  ASSERT_TRUE(living().empty());
  // The two dead enemies still exist as objects, so a targeting rule that merely looked for enemy
  // soldiers would find them.
  ASSERT_EQ(soldiers_named("Enemy").size(), 2u);
  launch();
  step(3);
  EXPECT_TRUE(missiles().empty());
  run(6.0f);
  // Six seconds is well past the 4.5 s release delay, but that delay starts at an impact and here
  // there was none.
  EXPECT_TRUE(result->AirStrikePressed);
  for (GameObject* c : companions) EXPECT_TRUE(alive(c));
}

TEST_F(AirStrikeTest, TheJetFliesStraightAtFortyFacingAheadAndStopsExactlyOnItsDestination) {
  start_mission();
  freeze_the_fight();
  const Vec3 end = kFrom + Vec3(60, 0, 80);  // 100 away: there in 2.5 s
  dest_point->transform().set_position(end);
  GameObject* jet = launch();
  ASSERT_NE(jet, nullptr);
  const Vec3 direction = engine::math::normalized(end - kFrom);
  // 120 frames are 2 s, or 80 of the 100 units, so the jet is still in steady flight for every
  // comparison.
  for (int frame = 1; frame <= 120; ++frame) {
    step();
    const Vec3 expected = kFrom + direction * (40.0f / 60.0f * static_cast<float>(frame));
    ASSERT_LT(distance(jet->transform().position(), expected), 1e-3f) << "frame " << frame;
    ASSERT_GT(engine::math::dot(jet->transform().forward(), direction), 0.9999f) << "frame " << frame;
  }
  run(1.0f);
  // Exact equality needs the last step to be cut to the remaining distance; a full step of about
  // 0.67 would not in general end on the point.
  EXPECT_EQ(jet->transform().position(), end);
  step(30);
  EXPECT_EQ(jet->transform().position(), end);
  EXPECT_GT(engine::math::dot(jet->transform().forward(), direction), 0.9999f);  // keeps its heading
}

TEST_F(AirStrikeTest, TheJetIsGoneTenSecondsAfterItAppearedAndTheLastOneGivesTheViewBack) {
  start_mission();
  freeze_the_fight();
  const float usual = main_camera().far_clip;
  ASSERT_NE(usual, air_strike_movement::kStrikeFarClip);

  GameObject* first = launch();
  step();
  const float appeared = now();
  EXPECT_EQ(main_camera().far_clip, air_strike_movement::kStrikeFarClip);
  run(5.0f);
  GameObject* second = launch();  // the lock cleared early: a second jet joins the first
  // Weak references turn false when their jets are destroyed, where the raw pointers would dangle.
  const engine::ObjectRef first_ref(first), second_ref(second);
  while (first_ref && now() - appeared < 11.0f) step();
  EXPECT_NEAR(now() - appeared, 10.0f, 2.0f / 60.0f);
  EXPECT_TRUE(second_ref);
  EXPECT_EQ(main_camera().far_clip, air_strike_movement::kStrikeFarClip) << "another jet is still up";
  while (second_ref && now() - appeared < 16.5f) step();
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(main_camera().far_clip, 80.0f);
  EXPECT_TRUE(jets().empty());
}

TEST_F(AirStrikeTest, AJetWithNowhereToGoOrNoPlayerStaysPutAndGoesAfterEightSeconds) {
  const struct {
    const char* name;
    bool destination;
    bool player;
    bool widens_view;
  } cases[] = {{"no destination", false, true, false}, {"no player", true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one mission; starting it again would build a second one in the same world.
    if (!controller) start_mission();
    freeze_the_fight();
    // A value that is neither the usual far clip nor the strike's shows whether this jet touched
    // the view at all.
    main_camera().far_clip = 300;
    if (!c.destination) controller->HeliAirStrikeDestPos = nullptr;
    else controller->HeliAirStrikeDestPos = *dest_point;
    rig.body->set_tag(c.player ? "Player" : "Untagged");
    GameObject* jet = launch();
    ASSERT_NE(jet, nullptr);
    const engine::ObjectRef ref(jet);
    step(2);
    EXPECT_FALSE(jet->get<air_strike_movement>()->can_move);
    EXPECT_TRUE(missiles().empty());
    EXPECT_EQ(main_camera().far_clip, c.widens_view ? air_strike_movement::kStrikeFarClip : 300.0f);
    // With the two frames above this makes about 7.83 s, just short of the eight; the next 0.3 s
    // passes it.
    run(7.8f);
    ASSERT_TRUE(ref);
    EXPECT_EQ(jet->transform().position(), kFrom);
    run(0.3f);
    EXPECT_FALSE(ref);
  }
  rig.body->set_tag("Player");
}

TEST_F(AirStrikeTest, EveryLaunchMakesAJetAndUsesAStrikeButTheCountNeverGoesBelowZero) {
  const struct {
    int stored;
    int after;
  } cases[] = {{2, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store.set_int("air_strike_count", c.stored);
    if (!controller) start_mission();
    // Reloads the stock from the store, since after the first case the controller is already
    // running with an older count.
    controller->calculate_variable_values();
    GameObject* jet = launch();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->transform().position(), kFrom);
    EXPECT_EQ(jet->get<air_strike_movement>()->MyDestPos.get(), dest_point);
    EXPECT_EQ(controller->air_strike_count, c.after);
    EXPECT_EQ(store.get_int("air_strike_count", -1), c.after);
    EXPECT_EQ(result->total_air_strikes, c.after);
    EXPECT_EQ(strike_label->text(), std::to_string(c.after));
  }
  // The scene-bound use follows the same floor.
  store.set_int("air_strike_count", 1);
  controller->calculate_variable_values();
  controller->consume_air_strike();
  // The second use starts from 0 and must leave it there: 1, 0, 0.
  controller->consume_air_strike();
  EXPECT_EQ(controller->air_strike_count, 0);
  EXPECT_EQ(store.get_int("air_strike_count", -1), 0);
  EXPECT_EQ(strike_label->text(), "0");
}

TEST_F(AirStrikeTest, AMissileHomesAtSixtyAndOneWhoseSoldierIsGoneStaysWhereItIs) {
  start_mission();
  freeze_the_fight();
  std::vector<GameObject*> soldiers = living();
  ASSERT_GE(soldiers.size(), 2u);
  GameObject* target = soldiers[0];
  // The offset (0, 30, -40) has length 50, so after 30 frames at 1 unit each 20 units remain.
  const Vec3 start = target->transform().position() + Vec3(0, 30, -40);  // 50 away
  GameObject& missile = world.instantiate(bare_missile(), start, engine::math::kIdentity);
  missile.get<MissileMovement>()->MyDestObj = *target;
  const engine::ObjectRef missile_ref(missile);
  step(30);  // half a second: 30 of the 50 units
  EXPECT_NEAR(distance(missile.transform().position(), target->transform().position()), 20.0f, 1e-3f);
  const Vec3 towards = engine::math::normalized(target->transform().position() - start);
  EXPECT_GT(engine::math::dot(missile.transform().forward(), towards), 0.9999f);

  world.destroy(*target);
  step();
  const Vec3 left_at = missile.transform().position();
  run(3.0f);
  ASSERT_TRUE(missile_ref);
  EXPECT_EQ(missile.transform().position(), left_at);
  // The orphaned missile neither picks another soldier nor explodes on one.
  EXPECT_TRUE(alive(soldiers[1]));
}

}  // namespace
}  // namespace mission_test
