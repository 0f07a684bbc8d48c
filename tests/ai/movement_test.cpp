// Patrols, guarding, following on command, the model's yaw and the footsteps.
#include "tests/ai/ai_fixture.h"

namespace {

using namespace ai_test;

class Movement : public AiFixture {};

// A route and the time it takes. The three-point route is about 22 m from the origin, so the 12 s
// allowed need an average of roughly 1.8 m/s.
struct EndCase {
  const char* name;
  std::vector<Vec3> points;
  float settle;  // seconds to walk the route
};

class PatrolEnd : public AiFixture, public ::testing::WithParamInterface<EndCase> {};

// The final guard state is checked twice: on arrival, and again five seconds later, so a soldier
// that goes on walking or turns back along the route fails.
TEST_P(PatrolEnd, APatrolOnceOrOfOnePointEndsAsAGuardAtItsLastPoint) {
  const EndCase& c = GetParam();
  load(without_player());
  fps::WaypointSet& r = route(c.points);
  Soldier s = soldier({0, 0, 0}, 0, [&](AI& ai) {
    ai.waypointSet = &r;
    ai.patrolOnce = true;
    ai.walkOnPatrol = false;
  });
  const Vec3 last = c.points.back();
  run(c.settle);
  // The new post is the waypoint itself, not the spot where the soldier stopped, which may be up
  // to pickNextDestDist short of it.
  EXPECT_EQ(s.ai->startPosition, last);
  EXPECT_EQ(s.ai->curWayPoint.get(), r.point(r.count() - 1));
  // Drift is measured from where the soldier really stands. Measured from the waypoint, the
  // permitted stopping distance would be mistaken for movement.
  const Vec3 guard_post = s.position();
  EXPECT_LT(flat_distance(guard_post, last), s.ai->pickNextDestDist);
  run(5);
  EXPECT_LT(flat_distance(s.position(), guard_post), 0.2f) << "guards there";
  EXPECT_EQ(s.ai->startPosition, last);
}

INSTANTIATE_TEST_SUITE_P(Routes, PatrolEnd,
                         ::testing::Values(EndCase{"ThreePoints", {{3, 0, 6}, {3, 0, 14}, {10, 0, 14}}, 12},
                                           EndCase{"OnePointAtHand", {{1, 0, 1}}, 0.3f},
                                           EndCase{"OnePointAway", {{0, 0, 10}}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, APatrolWalksItsRouteBackAndForth) {
  load(without_player());
  fps::WaypointSet& r = route({{2, 0, 4}, {2, 0, 12}, {2, 0, 20}});
  Soldier s = soldier({0, 0, 0}, 0, [&](AI& ai) {
    ai.waypointSet = &r;
    ai.walkOnPatrol = false;
  });
  std::vector<int> visits;
  // Thirty seconds at 60 frames a second, enough for the seven visits compared below.
  for (int i = 0; i < 30 * 60; ++i) {
    step();
    const int n = r.index_of(s.ai->curWayPoint.get());
    // Records a waypoint when it becomes the current one, not once per frame: indices 0, 0, 1, 1,
    // 2 over five frames give 0, 1, 2. A negative index, when the current waypoint is not on the
    // route, is skipped.
    if (n >= 0 && (visits.empty() || visits.back() != n)) visits.push_back(n);
  }
  ASSERT_GE(visits.size(), 7u);
  // The end points appear once per turn: after 2 comes 1, not a second 2. Later visits are left
  // out of the comparison because their number depends on the soldier's speed.
  const std::vector<int> expected{0, 1, 2, 1, 0, 1, 2};
  EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 7), expected);
}

// One call of PickNextWaypoint: the index and direction going in, the index and direction expected
// out.
struct PickCase {
  int from;
  bool backwards;
  int next;  // -1: none
  bool backwards_after;
};

// The first member of the pair is the number of points on the route, the second the call to make
// on it.
class PickNext : public AiFixture, public ::testing::WithParamInterface<std::pair<int, PickCase>> {};

TEST_P(PickNext, TurnsAtEitherEnd) {
  const auto& [points, c] = GetParam();
  load(without_player());
  std::vector<Vec3> positions;
  for (int i = 0; i < points; ++i) positions.push_back({static_cast<float>(i), 0, 30});
  fps::WaypointSet& r = route(positions);
  // The brain is never stepped after it is created, so countBackwards changes through the direct
  // call below and not through a patrol running beside it.
  AI& ai = world.create_object("Brain").add<AI>();
  ai.waypointSet = &r;
  ai.countBackwards = c.backwards;
  engine::ObjectRef next = ai.PickNextWaypoint(engine::ObjectRef(r.point(c.from)), c.from);
  EXPECT_EQ(next.get(), c.next >= 0 ? r.point(c.next) : nullptr);
  // The direction flips at an end, in the same call that picks the neighbour: from point 2 of 0 to
  // 2 going forwards, the answer is 1 and the flag becomes true. With one point the flag still
  // flips although nothing is returned.
  EXPECT_EQ(ai.countBackwards, c.backwards_after);
}

INSTANTIATE_TEST_SUITE_P(Routes, PickNext,
                         ::testing::Values(std::pair{3, PickCase{0, false, 1, false}},
                                           std::pair{3, PickCase{1, false, 2, false}},
                                           std::pair{3, PickCase{2, false, 1, true}},
                                           std::pair{3, PickCase{1, true, 0, true}},
                                           std::pair{3, PickCase{0, true, 1, false}},
                                           // A single point has no neighbour either way.
                                           std::pair{1, PickCase{0, false, -1, true}},
                                           std::pair{1, PickCase{0, true, -1, false}}));

TEST_F(Movement, ACompanionFollowsAndStaysOnCommand) {
  load();
  freeze_player();
  Soldier s = soldier({0.5f, 0, 12}, 0, [](AI& ai) {
    ai.factionNum = 1;
    ai.followOnUse = true;
    ai.followFx1 = clip("follow1");
    ai.followFx2 = clip("follow2");
    ai.stayFx1 = clip("stay1");
    ai.stayFx2 = clip("stay2");
  });
  run(1);
  // Counts plays by prefix, because a command may use either of the two clips of its kind:
  // "follow" matches both follow1 and follow2.
  const auto voice = [&](const char* prefix) {
    size_t n = 0;
    for (const auto& r : audio().records())
      if (r.clip_name().starts_with(prefix)) ++n;
    return n;
  };

  s.ai->command();
  EXPECT_TRUE(s.ai->followPlayer);
  EXPECT_EQ(voice("follow"), 1u);
  step();
  EXPECT_TRUE(s.ai->turning) << "turns to the player";
  // A command toggles between following and staying, so if this one were obeyed a frame after the
  // first, followPlayer would be false again and a stay voice would be heard.
  s.ai->command();  // too soon: ignored
  EXPECT_TRUE(s.ai->followPlayer);
  EXPECT_EQ(voice("follow"), 1u);

  ASSERT_TRUE(run_until(6, [&] { return flat_distance(s.position(), player_position()) < 3; }));
  // Two more seconds after coming within 3 m show where the companion settles; a distance taken at
  // once would miss one that keeps closing in.
  run(2);
  const float d = flat_distance(s.position(), player_position());
  EXPECT_LT(d, 3.0f);
  EXPECT_GT(d, 1.0f) << "stops short of him";

  s.ai->command();
  EXPECT_FALSE(s.ai->followPlayer);
  EXPECT_EQ(voice("stay"), 1u);
  // Staying makes the place where the companion stands its new post, so it does not walk back to
  // where it was spawned.
  EXPECT_EQ(s.ai->startPosition, s.position());

  // Only companions that follow on use take commands.
  Soldier enemy = soldier({5, 0, 5}, 0);
  // The guard has the companion's faction but not followOnUse; the enemy gets followOnUse but
  // keeps the default faction. Each lacks one of the two conditions, so neither may obey.
  Soldier guard = soldier({-5, 0, 5}, 0, [](AI& ai) { ai.factionNum = 1; });
  run(1);
  enemy.ai->followOnUse = true;
  enemy.ai->command();
  guard.ai->command();
  EXPECT_FALSE(enemy.ai->followPlayer);
  EXPECT_FALSE(guard.ai->followPlayer);
}

TEST_F(Movement, QuickUsesCountTowardTheJoke) {
  load();
  freeze_player();
  Soldier s = soldier({0.5f, 0, 12}, 0, [](AI& ai) {
    ai.factionNum = 1;
    ai.followOnUse = true;
    // Both clips of a kind are the same here, so plays_of can count them by a single name.
    ai.followFx1 = ai.followFx2 = clip("follow");
    ai.stayFx1 = ai.stayFx2 = clip("stay");
    ai.jokeFx = clip("joke", 3);
  });
  run(1);
  // A pause of half a second starts the count over.
  for (int i = 0; i < 30; ++i) {
    s.ai->command();
    // Six frames are 0.1 s: long enough for the next command to be accepted, short enough to stay
    // under the half second that ends a series.
    step(6);
  }
  // With the six frames after the last command this makes 36 frames, or 0.6 s, which is past the
  // half-second limit.
  step(30);
  for (int i = 0; i < 30; ++i) {
    s.ai->command();
    step(6);
  }
  EXPECT_EQ(plays_of("joke"), 0u);
  // The first thirty uses are gone. Had they been kept, the 34th would have fallen inside the
  // second loop and the joke would already have played.
  EXPECT_EQ(s.ai->jokeCount, 30);

  for (int i = 0; i < 4; ++i) {
    s.ai->command();
    step(6);
  }
  EXPECT_EQ(plays_of("joke"), 1u) << "on use number 34";
  EXPECT_EQ(s.ai->jokeCount, 0);

  // While the joke plays, commands are obeyed silently.
  const size_t voices = plays_of("follow") + plays_of("stay");
  const bool following = s.ai->followPlayer;
  // The next command comes 46 frames after the joke began, about 0.77 s, counting the six frames
  // of the loop's last pass.
  step(40);
  s.ai->command();
  EXPECT_NE(s.ai->followPlayer, following);
  EXPECT_EQ(plays_of("follow") + plays_of("stay"), voices);
}

struct YawCase {
  const char* name;
  bool separate_model;
};

class ModelYaw : public AiFixture, public ::testing::WithParamInterface<YawCase> {};

TEST_P(ModelYaw, TheModelTurnsToItsIdleYawAt180DegreesPerSecond) {
  const bool separate = GetParam().separate_model;
  load(without_player());
  Soldier s = soldier({0, 0, 0}, 0, [](AI& ai) {
    ai.standWatch = true;
    ai.idleYaw = 90;
  });
  // With a separate model the script turns that object; otherwise objectWithAnims is left as the
  // fixture set it and no yaw may be applied.
  if (separate) s.ai->objectWithAnims = s.body.model;
  s.ai->set_enabled(false);  // activation again, so it takes the model
  s.ai->set_enabled(true);
  float last = 0;
  int frames_to_goal = 0;
  for (int i = 1; i <= 60; ++i) {
    step();
    const float yaw = s.ai->yawAmt;
    // 180 degrees per second at 60 frames a second is 3 degrees a frame; the small extra covers
    // float rounding.
    ASSERT_LE(yaw - last, 3.0f + 1e-3f);
    // The exact comparison works because the turn must land on its goal without overshoot. Zero
    // means the goal has not been reached, so the first such frame is kept.
    if (frames_to_goal == 0 && yaw == 90.0f) frames_to_goal = i;
    last = yaw;
  }
  const float model_yaw = s.body.model->transform().local_euler_angles().y;
  if (separate) {
    EXPECT_EQ(s.ai->yawAmt, 90.0f);
    EXPECT_GE(frames_to_goal, 30);
    // 90 degrees at 3 a frame take 30 frames. The spawn's 0.1 s adds 6, which leaves 2 frames of
    // slack.
    EXPECT_LE(frames_to_goal, 30 + 8) << "30 frames of turning after the 0.1 s spawn";
    EXPECT_NEAR(model_yaw, 90.0f, 0.01f);
  } else {
    EXPECT_EQ(s.ai->yawAmt, 0.0f) << "the soldier's own transform is left to the agent";
    EXPECT_NEAR(model_yaw, 0.0f, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelYaw,
                         ::testing::Values(YawCase{"SeparateModel", true}, YawCase{"SoldierItself", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  const char* name;
  bool patrol;
  bool walk;
  float interval;  // 0: no footsteps
};

class Footsteps : public AiFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Footsteps, PlayAtTheWalkOrRunInterval) {
  const StepCase& c = GetParam();
  load(without_player());
  // The first point is 50 m away, so the soldier would need over 8 m/s to reach it within the six
  // seconds. No turn at a waypoint disturbs the rhythm.
  fps::WaypointSet& r = route({{0, 0, 50}, {0.5f, 0, -50}});
  Soldier s = soldier({0, 0, 0}, 0, [&](AI& ai) {
    if (c.patrol) ai.waypointSet = &r;
    ai.walkOnPatrol = c.walk;
    ai.walkStepTime = 0.5f;
    ai.runStepTime = 0.25f;
    ai.footSteps = {clip("step1", 0.1f), clip("step2", 0.1f)};
  });
  run(1);
  // Steps from the first second are dropped, as the soldier is still spawning and setting off
  // then.
  audio().clear();
  run(5);
  std::vector<double> times;
  for (const auto& r : audio().records())
    if (r.clip_name().starts_with("step")) {
      times.push_back(r.time);
      EXPECT_EQ(r.source.get(), static_cast<engine::Behaviour*>(s.ai->footstepsFx.get()));
      EXPECT_FLOAT_EQ(r.volume, 0.5f);
      EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    }
  if (c.interval == 0) {
    EXPECT_TRUE(times.empty());
    return;
  }
  // Half a second of the five is allowed for the first step to fall late: at least 9 steps walking
  // and 18 running.
  ASSERT_GE(times.size(), static_cast<size_t>(4.5f / c.interval));
  // Steps can start only on a frame, so an interval may be off by a frame or so; the tolerance is
  // one and a half frames, 0.025 s.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], c.interval, 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(Paces, Footsteps,
                         ::testing::Values(StepCase{"Walking", true, true, 0.5f},
                                           StepCase{"Running", true, false, 0.25f},
                                           StepCase{"Standing", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
