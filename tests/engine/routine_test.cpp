/*
 * Drives coroutine sequences frame by frame and judges them by the lines they leave in a journal.
 * start_routine runs a body at once up to its first wait; after that it moves on as world.step()
 * runs frames, so counting steps measures a wait. The fixture's sequencer writes through a raw
 * pointer that SetUp sets before a routine can start. Tests of stopping, deactivating and
 * destroying clear or count the journal, step on, and expect no further line.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/engine/recorder.h"

using engine::Routine;
using engine::World;
using test::Journal;

namespace {

// Each wait method logs after its co_await, so the line proves that the wait ended, and its
// absence that the routine is still suspended or was stopped. j must be set before a body runs.
class Sequencer : public engine::Behaviour {
 public:
  Journal* j = nullptr;

  Routine wait_game(float s) {
    j->add("begin");
    co_await engine::wait_seconds(s);
    j->add("end");
  }
  Routine wait_real(float s) {
    co_await engine::wait_real_seconds(s);
    j->add("end");
  }
  Routine wait_next() {
    co_await engine::next_frame();
    j->add("next");
  }
  Routine wait_eof() {
    co_await engine::end_of_frame();
    j->add("eof");
  }
  Routine wait_op(std::shared_ptr<engine::AsyncOperation> op) {
    co_await engine::wait_for(op);
    j->add("op");
  }
  Routine child() {
    j->add("child begin");
    co_await engine::wait_seconds(0.1f);
    j->add("child end");
  }
  // Never suspends, yet co_return makes it a coroutine, which lets parent() await it like any
  // other child.
  Routine instant_child() {
    j->add("instant");
    co_return;
  }
  Routine parent() {
    co_await child();
    j->add("parent after child");
    co_await instant_child();
    j->add("parent after instant");
  }
  Routine forever() {
    for (;;) {
      j->add("tick");
      co_await engine::next_frame();
    }
  }
  // Stopping from inside does not cut the body short: it runs on to the co_await, suspends there
  // and is not resumed.
  Routine self_stopper() {
    j->add("before");
    stop_all_routines();
    co_await engine::next_frame();
    j->add("after");  // never reached
  }
  bool log_gui = false;
  void on_gui() override {
    if (log_gui) j->add("gui");
  }
};

struct Flag : engine::AsyncOperation {
  bool done = false;
  bool is_done() const override { return done; }
};

struct Fixture : ::testing::Test {
  Journal j;
  World world;
  Sequencer* seq = nullptr;
  void SetUp() override {
    seq = &world.create_object("S").add<Sequencer>();
    seq->j = &j;
  }
  // Returns the 1-based number of steps after which the line is present, or -1 once the limit is
  // used up. It steps before it looks, so a line already in the journal still costs one frame and
  // gives 1.
  int frames_until(const std::string& line, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      world.step();
      if (j.has(line)) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(Fixture, BodyRunsAtOnceUpToItsFirstWait) {
  seq->start_routine(seq->wait_game(1.0f));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"begin"}));
}

// Every awaitable at time scale 1 and 0: game-time waits stand still, the rest do not.
TEST_F(Fixture, AwaitablesUnderTimeScale) {
  struct Case {
    const char* name;
    float scale;
    int expected_frames;  // -1: never within the limit
  };
  // At 1/60 s a frame, 0.5 s is 0.5 * 60 = 30 steps; next_frame takes one step at either scale.
  const Case cases[] = {
      {"game 0.5s at 1", 1.0f, 30}, {"game 0.5s at 0", 0.0f, -1}, {"real 0.5s at 1", 1.0f, 30},
      {"real 0.5s at 0", 0.0f, 30}, {"next at 0", 0.0f, 1},        {"next at 1", 1.0f, 1},
  };
  for (const Case& c : cases) {
    Journal jj;
    World w;
    auto& s = w.create_object("S").add<Sequencer>();
    s.j = &jj;
    w.set_time_scale(c.scale);
    std::string name = c.name;
    std::string mark = name.rfind("next", 0) == 0 ? "next" : "end";
    if (name.rfind("game", 0) == 0) s.start_routine(s.wait_game(0.5f));
    if (name.rfind("real", 0) == 0) s.start_routine(s.wait_real(0.5f));
    if (name.rfind("next", 0) == 0) s.start_routine(s.wait_next());
    int got = -1;
    // 120 steps are 2 s of real time, four times the longest wait here, so a wait that still has
    // not ended is taken as standing still.
    for (int i = 1; i <= 120; ++i) {
      w.step();
      if (jj.has(mark)) {
        got = i;
        break;
      }
    }
    EXPECT_EQ(got, c.expected_frames) << c.name;
  }
}

TEST_F(Fixture, EndOfFrameResumesAfterTheGuiPassOfTheSameFrame) {
  struct Starter : engine::Behaviour {
    Sequencer* s;
    bool once = false;
    void update() override {
      // Starting inside update() places the wait in the middle of a frame, so the single step
      // below must cover both the start and the resumption.
      if (!once) s->start_routine(s->wait_eof());
      once = true;
    }
  };
  seq->log_gui = true;
  world.create_object("Starter").add<Starter>().s = seq;
  world.step();
  ASSERT_TRUE(j.has("eof"));
  EXPECT_LT(j.index("gui"), j.index("eof"));
}

TEST_F(Fixture, AsyncOperationAndChildRoutines) {
  auto op = std::make_shared<Flag>();
  seq->start_routine(seq->wait_op(op));
  for (int i = 0; i < 5; ++i) world.step();
  EXPECT_FALSE(j.has("op"));
  op->done = true;
  world.step();
  EXPECT_TRUE(j.has("op"));

  j.clear();
  seq->start_routine(seq->parent());
  EXPECT_EQ(j.lines, (std::vector<std::string>{"child begin"}));
  // The child's end, the parent's resumption and the instant child share the sixth frame; a frame
  // lost at either handover would give 7 or more.
  int frames = frames_until("parent after instant");
  EXPECT_EQ(frames, 6);  // 0.1 s at 1/60 s a frame
  EXPECT_EQ(j.lines, (std::vector<std::string>{"child begin", "child end", "parent after child", "instant",
                                               "parent after instant"}));
}

TEST_F(Fixture, StopByNameAndStopAll) {
  seq->start_routine(seq->forever(), "loop");
  // 0.05 s is about three frames, so this routine is still waiting when its neighbour is stopped
  // after one step, and must survive that stop.
  seq->start_routine(seq->wait_game(0.05f), "wait");
  world.step();
  seq->stop_routine("loop");
  j.clear();
  frames_until("end");
  EXPECT_FALSE(j.has("tick"));
  EXPECT_TRUE(j.has("end"));
  // Both routines tick once as they start, which is why the journal is cleared after the stop and
  // before the step.
  seq->start_routine(seq->forever(), "a");
  seq->start_routine(seq->forever(), "b");
  seq->stop_all_routines();
  j.clear();
  world.step();
  EXPECT_FALSE(j.has("tick"));
  EXPECT_EQ(seq->running_routine_count(), 0u);
}

TEST_F(Fixture, StoppingTheParentStopsTheChild) {
  seq->start_routine(seq->parent(), "p");
  seq->stop_routine("p");
  // The child's 0.1 s wait would end after 6 frames, so 20 leave ample room for a stray "child
  // end" to show.
  for (int i = 0; i < 20; ++i) world.step();
  EXPECT_FALSE(j.has("child end"));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Fixture, ARoutineMayStopItself) {
  seq->start_routine(seq->self_stopper());
  for (int i = 0; i < 3; ++i) world.step();
  EXPECT_TRUE(j.has("before"));
  EXPECT_FALSE(j.has("after"));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Fixture, DeactivationStopsSequencesForGoodButDisablingDoesNot) {
  seq->start_routine(seq->forever());
  seq->set_enabled(false);
  world.step();
  // One tick comes from the start itself and one from the step taken while disabled.
  EXPECT_EQ(j.count("tick"), 2u) << "a disabled behaviour's sequences go on";
  seq->set_enabled(true);
  seq->game_object().set_active(false);
  seq->game_object().set_active(true);
  j.clear();
  for (int i = 0; i < 3; ++i) world.step();
  EXPECT_FALSE(j.has("tick")) << "sequences do not resume on reactivation";
}

TEST_F(Fixture, StartingOnAnInactiveObjectLogsAndDoesNothing) {
  seq->game_object().set_active(false);
  engine::Log::Capture log;
  auto id = seq->start_routine(seq->forever());
  EXPECT_FALSE(id.valid());
  EXPECT_TRUE(log.contains("couldn't be started"));
  EXPECT_TRUE(j.lines.empty());
}

TEST_F(Fixture, DestroyingTheObjectEndsItsSequences) {
  seq->start_routine(seq->forever());
  world.destroy(seq->game_object());
  world.step();
  // Counted after the step that follows destroy(), so the test accepts a tick or none in that
  // frame and demands silence from then on.
  size_t ticks = j.count("tick");
  for (int i = 0; i < 3; ++i) world.step();
  EXPECT_EQ(j.count("tick"), ticks);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST(RoutineOwner, ASequenceThatLoadsASceneFinishesBeforeTheSwitch) {
  struct Loader : engine::Behaviour {
    int* steps = nullptr;
    Routine Go() {
      // Called from a running routine, the load is only queued: the first increment still happens
      // and "first" stays active. The next step resumes the body for the second increment, and the
      // switch comes after that.
      world().load_scene("next");
      ++*steps;  // still safe: the switch waits for the end of the frame
      co_await engine::next_frame();
      ++*steps;
    }
  };
  World world;
  int steps = 0;
  world.scenes().add("first", [&](World& w) { w.create_object("L").add<Loader>().steps = &steps; });
  world.scenes().add("next", [](World& w) { w.create_object("N"); });
  world.load_scene("first");
  auto* loader = world.find("L")->get<Loader>();
  loader->start_routine(loader->Go());  // started between frames, as the console does
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(world.active_scene_name(), "first");
  world.step();
  EXPECT_EQ(world.active_scene_name(), "next");
  EXPECT_EQ(world.routines().count(), 0u);
  EXPECT_EQ(steps, 2) << "the frame ran to its end before the switch";
}
