/*
 * Exercises a World's scene registry and its immediate, deferred and asynchronous loads. The
 * fixture registers two builders whose objects write lifecycle lines to one shared journal, so a
 * test can read back the order of teardown and awakening. A load called from a test body takes
 * effect inside the call; one requested during an update or asynchronously completes in step().
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/engine/recorder.h"

using engine::World;
using test::Journal;
using test::Recorder;

namespace {

struct Scenes : ::testing::Test {
  // Declared before the world so that it is destroyed after it and outlasts the recorders that
  // were given it.
  Journal j;
  World world;
  void SetUp() override {
    // Registration order sets the build index: "first" gets 0 and "second" gets 1.
    world.scenes().add("first", [this](World& w) { w.create_object("First").add<Recorder>(j, "first"); });
    world.scenes().add("second", [this](World& w) { w.create_object("Second").add<Recorder>(j, "second"); });
  }
};

}  // namespace

TEST_F(Scenes, RegistryByNameAndBuildIndex) {
  EXPECT_EQ(world.scenes().find("second")->build_index, 1);
  EXPECT_EQ(world.scenes().find(0)->name, "first");
  EXPECT_EQ(world.scenes().find(5), nullptr);
  EXPECT_FALSE(world.load_scene("missing"));
  EXPECT_TRUE(world.load_scene(1));
  EXPECT_EQ(world.active_scene_name(), "second");
  EXPECT_EQ(world.active_scene_index(), 1);
}

TEST_F(Scenes, LoadingReplacesTheOldSceneButKeepsSurvivors) {
  world.load_scene("first");
  auto& keeper = world.create_object("Keeper");
  keeper.add<Recorder>(j, "keeper");
  world.create_object("KeeperChild", &keeper);
  world.dont_destroy_on_load(keeper);
  // Runs the pending starts before the journal is cleared, so a later keeper.start could only mean
  // that the load started the survivor again.
  world.step();
  j.clear();
  world.load_scene("second");
  // The exact list shows the old scene gone before the new one awakens, with start left for the
  // next step.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"first.disable", "first.destroy", "second.awake", "second.enable"}));
  EXPECT_EQ(world.find("First"), nullptr);
  EXPECT_NE(world.find("Keeper"), nullptr);
  EXPECT_NE(world.find_path("/Keeper/KeeperChild"), nullptr);
  j.clear();
  world.step();
  EXPECT_TRUE(j.has("second.start"));
  EXPECT_FALSE(j.has("keeper.start"));
}

TEST_F(Scenes, LoadRequestedDuringAFrameHappensAfterIt) {
  struct Loader : engine::Behaviour {
    // The running update belongs to an object the load will destroy, so the switch has to wait for
    // the frame's end.
    void update() override { world().load_scene("second"); }
  };
  world.load_scene("first");
  world.find("First")->add<Loader>();
  world.step();
  EXPECT_EQ(world.active_scene_name(), "second");
  EXPECT_NE(world.find("Second"), nullptr);
}

TEST_F(Scenes, ReloadRebuildsTheActiveScene) {
  world.load_scene("first");
  world.find("First")->set_name("Renamed");
  world.reload_active_scene();
  EXPECT_NE(world.find("First"), nullptr);
  EXPECT_EQ(world.find("Renamed"), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtExactlyPointNineUntilReleased) {
  world.load_scene("first");
  world.step();
  auto op = world.load_scene_async("second");
  ASSERT_TRUE(op);
  op->allow_scene_activation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  EXPECT_TRUE(world.scene_load_under_way()) << "not built yet";
  for (int i = 0; i < 10; ++i) {
    world.step();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_TRUE(world.scene_load_pending());
    // Under way turns false while only the flag holds the load back, and true again at its
    // release, before another step.
    EXPECT_FALSE(world.scene_load_under_way()) << "built and held back: parked";
    EXPECT_EQ(world.active_scene_name(), "first");
    EXPECT_EQ(world.find("Second"), nullptr) << "the new scene is built but not active";
  }
  EXPECT_FALSE(j.has("second.awake"));
  op->allow_scene_activation = true;
  EXPECT_TRUE(world.scene_load_under_way());
  world.step();
  EXPECT_TRUE(op->is_done());
  EXPECT_FALSE(world.scene_load_pending());
  EXPECT_FALSE(world.scene_load_under_way());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.active_scene_name(), "second");
  EXPECT_NE(world.find("Second"), nullptr);
  EXPECT_EQ(world.find("First"), nullptr);
  EXPECT_LT(j.index("first.destroy"), j.index("second.awake"));
  // Counted from activation, not from the request; otherwise the held frames would show here.
  EXPECT_NEAR(world.time().time_since_level_load(), 0.0f, 1e-6);
}

TEST_F(Scenes, ASequenceCanAwaitAnAsyncLoad) {
  struct Waiter : engine::Behaviour {
    bool done = false;
    engine::Routine Load() {
      auto op = world().load_scene_async("second");
      co_await engine::wait_for(op);
      done = true;
    }
  };
  world.load_scene("first");
  auto& keeper = world.create_object("Keeper");
  world.dont_destroy_on_load(keeper);
  auto& w = keeper.add<Waiter>();
  w.start_routine(w.Load());
  for (int i = 0; i < 5 && !w.done; ++i) world.step();
  EXPECT_TRUE(w.done);
  EXPECT_EQ(world.active_scene_name(), "second");
}
