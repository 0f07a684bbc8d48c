/*
 * Checks calls made by method name: messages sent to an object, delayed and repeating calls, and
 * routines. A name is looked up among the methods a class registers for reflection, and the
 * journal shows which ones ran and in which order. Delayed calls advance with game time, so the
 * tests step the world and count frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/engine/recorder.h"

using engine::SendMode;
using engine::Value;
using engine::World;
using test::Journal;
using test::Recorder;

namespace {

// A second behaviour type on the same object, which shows that a message reaches more than the
// first match.
class Other : public engine::Behaviour {
 public:
  Journal* j = nullptr;
  void Ping() { j->add("other.Ping"); }
  // The frame number in the line lets a test check exactly when the call fired.
  void Later() { j->add("Later@" + std::to_string(world().time().frame_count)); }
  void Tick() { j->add("Tick"); }
  engine::Routine Seq() {
    j->add("Seq started");
    // Suspends the routine, so it still counts as running after its first line is written.
    co_await engine::next_frame();
  }
  // Only methods registered here can be called by name.
  static void reflect(engine::Reflect<Other>& r) {
    r.name("Other");
    r.method("Ping", &Other::Ping);
    r.method("Later", &Other::Later);
    r.method("Tick", &Other::Tick);
    r.method("Seq", &Other::Seq);
  }
};

// The journal is declared before the world and so destroyed after it, which keeps it valid for
// behaviours that hold it.
struct Messages : ::testing::Test {
  Journal j;
  World world;
  engine::GameObject* o = nullptr;
  Other* other = nullptr;
  void SetUp() override {
    o = &world.create_object("O");
    o->add<Recorder>(j, "r");
    other = &o->add<Other>();
    // Has to be set before any method runs, since they all write through this pointer.
    other->j = &j;
    world.create_object("Child", o).add<Recorder>(j, "child");
    // Drops lines written during setup, so tests see only their own.
    j.clear();
  }
  size_t later_calls() const {
    size_t n = 0;
    // Searching backwards from position 0 matches only at the start of the line, so this counts
    // lines with that prefix.
    for (const auto& l : j.lines) n += l.rfind("Later@", 0) == 0;
    return n;
  }
};

}  // namespace

TEST_F(Messages, ReachEveryBehaviourOfTheObjectButNotItsChildren) {
  EXPECT_TRUE(o->send_message("Ping"));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Ping", "other.Ping"}));
  o->get<Recorder>()->set_enabled(false);
  j.clear();
  o->send_message("Take", Value(7));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Take 7"})) << "disabled behaviours receive messages";
}

TEST_F(Messages, ReceiverRequiredLogsAndNotRequiredStaysSilent) {
  engine::Log::Capture log;
  EXPECT_FALSE(o->send_message("Nobody", {}, SendMode::DontRequireReceiver));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(o->send_message("Nobody"));
  EXPECT_TRUE(log.contains("SendMessage Nobody has no receiver!"));
  log.clear();
  o->set_active(false);
  j.clear();
  EXPECT_FALSE(o->send_message("Ping", {}, SendMode::DontRequireReceiver));
  EXPECT_TRUE(j.lines.empty()) << "inactive objects get no messages";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Messages, AnArgumentOfTheWrongTypeIsRefusedWithALogLine) {
  engine::Log::Capture log;
  o->send_message("Take", Value(std::string("seven")));
  // The method must not run with a default 0 in place of the text it cannot convert.
  EXPECT_FALSE(j.has("r.Take 0"));
  EXPECT_TRUE(log.contains("does not fit Recorder.Take"));
}

TEST_F(Messages, ReflectedMethodsReturnValues) {
  const engine::MethodInfo* m = o->get<Recorder>()->class_info().find_method("Twice");
  ASSERT_NE(m, nullptr);
  // Starts as false, so the check below proves that the call reported success.
  bool ok = false;
  EXPECT_EQ(m->invoke(*o->get<Recorder>(), Value(21), ok), Value(42));
  EXPECT_TRUE(ok);
}

TEST_F(Messages, DelayedCallsFireInGameTimeAndNeverWhilePaused) {
  other->invoke("Later", 0.0f);
  EXPECT_TRUE(other->is_invoking("Later"));
  world.step();
  EXPECT_TRUE(j.has("Later@1")) << "a delay of 0 fires on the next frame";
  EXPECT_FALSE(other->is_invoking());

  other->invoke("Later", 0.5f);
  world.set_time_scale(0.0f);
  for (int i = 0; i < 100; ++i) world.step();
  EXPECT_EQ(later_calls(), 1u) << "nothing fires while the time scale is 0";
  world.set_time_scale(1.0f);
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(later_calls(), 2u);
  // Paused frames still count as frames: 1 + 100 + 30 = 131.
  EXPECT_TRUE(j.has("Later@131"));
}

TEST_F(Messages, RepeatingCallsKeepFiringWhileInactiveUntilCancelled) {
  other->invoke_repeating("Tick", 0.1f, 0.1f);
  other->set_enabled(false);
  o->set_active(false);
  for (int i = 0; i < 60; ++i) world.step();  // one second
  EXPECT_EQ(j.count("Tick"), 10u);
  other->cancel_invoke("Tick");
  for (int i = 0; i < 60; ++i) world.step();
  EXPECT_EQ(j.count("Tick"), 10u);
  EXPECT_FALSE(other->is_invoking("Tick"));
}

TEST_F(Messages, DestructionStopsDelayedCalls) {
  other->invoke("Later", 0.1f);
  world.destroy(*o);
  // The call was due after 6 frames, so 20 leave ample time for it to show up if it had survived.
  for (int i = 0; i < 20; ++i) world.step();
  for (const auto& line : j.lines) EXPECT_NE(line.rfind("Later", 0), 0u) << line;
  EXPECT_TRUE(j.has("r.destroy"));
}

TEST_F(Messages, UnknownMethodsAreReportedAndSequencesStartByName) {
  engine::Log::Capture log;
  // The name is checked when the call is scheduled, so the error appears at once and nothing is
  // left pending.
  other->invoke("Missing", 1.0f);
  EXPECT_TRUE(log.contains("Other.Missing which is not registered"));
  EXPECT_FALSE(other->is_invoking());
  // A message to a routine method starts the routine, which runs up to its first wait right away,
  // without a step.
  o->send_message("Seq");
  EXPECT_TRUE(j.has("Seq started"));
  EXPECT_EQ(other->running_routine_count(), 1u);
  other->stop_routine("Seq");
  EXPECT_EQ(other->running_routine_count(), 0u);
}
