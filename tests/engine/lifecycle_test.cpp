/*
 * Checks when the world calls each behaviour hook and when objects come into being, change and go
 * away. Recorders write a line to a journal for each hook, and the tests compare those lines, in
 * order, after loading, stepping, deactivating or destroying. Destruction takes effect at the end
 * of a frame, so tests hold refs that turn empty instead of touching the object again. The last
 * tests cover parenting, lookups and services created in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "tests/engine/recorder.h"

using engine::GameObject;
using engine::World;
using test::Journal;
using test::Recorder;

namespace {

// Adds a behaviour that spawns a copy during its Update.
class Spawner : public engine::Behaviour {
 public:
  Spawner(Journal& j, engine::ObjectTemplate t) : journal_(j), recipe_(std::move(t)) {}
  void update() override {
    if (done_) return;
    // Set before spawning, so later updates return at once and a single copy is made.
    done_ = true;
    world().instantiate(recipe_);
    // Written after instantiate returns, so its place in the journal shows what the copy did
    // inside that call.
    journal_.add("spawned");
  }
  Journal& journal_;
  engine::ObjectTemplate recipe_;
  bool done_ = false;
};

}  // namespace

// Loading runs Awake and OnEnable object by object, parent before child. Start waits for the first
// step.
TEST(Lifecycle, SceneLoadAwakesEverythingBeforeAnyStart) {
  Journal j;
  World world;
  world.scenes().add("s", [&](World& w) {
    auto& a = w.create_object("A");
    a.add<Recorder>(j, "a");
    auto& b = w.create_object("B", &a);
    b.add<Recorder>(j, "b");
    auto& off = w.create_object("Off");
    // Deactivated before the recorder is added, so that recorder never has an active object and
    // stays silent.
    off.set_active(false);
    off.add<Recorder>(j, "off");
  });
  world.load_scene("s");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  j.clear();
  world.step();
  // Start comes right before the same behaviour's first Update, not in a pass of its own: b starts
  // after a has updated. The late and gui calls are separate passes over all behaviours.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "a.update", "b.start", "b.update", "a.late", "b.late",
                                               "a.gui", "b.gui"}));
  j.clear();
  world.step();
  EXPECT_EQ(j.count("a.start"), 0u);
  EXPECT_EQ(j.count("a.update"), 1u);
  EXPECT_FALSE(j.has("off.awake"));
}

TEST(Lifecycle, DisabledBehaviourIsAwokenButNotEnabled) {
  Journal j;
  World world;
  auto& o = world.create_object("O");
  {
    // Within the batch the behaviour can be disabled before OnEnable would run. The journal is
    // read only after the batch has ended.
    World::Batch batch(world);
    auto& r = o.add<Recorder>(j, "r");
    r.set_enabled(false);
  }
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.awake"}));
  world.step();
  EXPECT_FALSE(j.has("r.start"));
  o.get<Recorder>()->set_enabled(true);
  world.step();
  // Enabling later brings OnEnable but no second Awake, and Start waits for the first step in
  // which the behaviour is enabled.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late", "r.gui"}));
}

TEST(Lifecycle, DeactivationDisablesChildrenAndReactivationEnablesWithoutNewAwake) {
  Journal j;
  World world;
  auto& parent = world.create_object("P");
  auto& child = world.create_object("C", &parent);
  child.add<Recorder>(j, "c");
  world.step();
  j.clear();
  parent.set_active(false);
  // The child's own flag stays set and only its state in the hierarchy follows the parent. That is
  // how reactivating the parent brings the child back.
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  parent.set_active(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST(Lifecycle, CopyMadeDuringUpdateAwakesAtOnceAndUpdatesNextFrame) {
  Journal j;
  World world;
  // The function builds one copy and returns its root. It holds the journal by reference, so the
  // journal has to outlive the template.
  engine::ObjectTemplate recipe{"Copy", [&](World& w) -> GameObject& {
                                  auto& o = w.create_object("Copy");
                                  o.add<Recorder>(j, "copy");
                                  w.create_object("Child", &o).add<Recorder>(j, "child");
                                  return o;
                                },
                                {}};
  world.create_object("S").add<Spawner>(j, recipe);
  world.step();
  // Awake and OnEnable of the whole copy before the spawner goes on; no Update this frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"copy.awake", "copy.enable", "child.awake", "child.enable", "spawned"}));
  j.clear();
  world.step();
  // The copy missed the frame it was made in, so its Start and first Update come together in the
  // next one.
  EXPECT_EQ(j.index("copy.start") + 1, j.index("copy.update"));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  Journal j;
  World world;
  // Destroys its victim on the first update. The ref is empty in later frames, so the body is then
  // skipped.
  struct Killer : engine::Behaviour {
    engine::ObjectRef victim;
    Journal* j;
    void update() override {
      if (GameObject* v = victim.get()) {
        world().destroy(*v);
        // Looked up again right after the call: the object is only marked and can still be found
        // in this frame.
        j->add(world().find("Victim") ? "still found" : "gone");
      }
    }
  };
  auto& victim = world.create_object("Victim");
  victim.add<Recorder>(j, "v");
  world.create_object("Child", &victim).add<Recorder>(j, "vc");
  auto& killer = world.create_object("K").add<Killer>();
  killer.victim = victim;
  killer.j = &j;
  // Taken before the step, because the plain reference must not be used once the object is gone.
  engine::ObjectRef handle(victim);
  world.step();
  EXPECT_TRUE(j.has("still found"));
  int disable = j.index("v.disable"), destroy = j.index("v.destroy"), child_destroy = j.index("vc.destroy");
  EXPECT_GT(disable, j.index("still found"));
  EXPECT_LT(j.index("vc.disable"), destroy);  // every OnDisable before any OnDestroy
  EXPECT_LT(disable, destroy);
  EXPECT_GT(child_destroy, 0);
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.find("Victim"), nullptr);
}

TEST(Lifecycle, DelayedDestructionCountsGameTime) {
  World world;  // 1/60 s frames
  auto& o = world.create_object("Doomed");
  engine::ObjectRef handle(o);
  world.destroy(o, 0.5f);
  world.set_time_scale(0.0f);
  // At time scale 0 these 100 frames add no game time, although they would last longer than the
  // half second delay.
  for (int i = 0; i < 100; ++i) world.step();
  EXPECT_TRUE(handle) << "paused game time must not count";
  world.set_time_scale(1.0f);
  // 29 frames are about 0.483 seconds, just short of the delay.
  for (int i = 0; i < 29; ++i) world.step();
  EXPECT_TRUE(handle);
  // Two steps bring the total to 31 frames, so rounding at exactly 30 frames = 0.5 seconds does
  // not decide the result.
  world.step();
  world.step();
  EXPECT_FALSE(handle);
}

// A behaviour that was never awoken gets no OnDestroy either, so teardown code can rely on Awake
// having run.
TEST(Lifecycle, OnDestroyOnlyForObjectsThatWereActive) {
  Journal j;
  World world;
  auto& o = world.create_object("Never");
  o.set_active(false);
  o.add<Recorder>(j, "n");
  world.destroy(o);
  world.step();
  EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, DestroyingOneBehaviourKeepsTheObject) {
  Journal j;
  World world;
  auto& o = world.create_object("O");
  auto& r = o.add<Recorder>(j, "r");
  // Outlives the behaviour and reports that it is gone. The reference r is not used after the
  // step.
  engine::Ref<Recorder> ref(r);
  world.destroy(r);
  // The lookup skips the behaviour at once, although its OnDestroy runs only during the step.
  EXPECT_EQ(o.get<Recorder>(), nullptr) << "a destroyed behaviour is no longer looked up";
  world.step();
  EXPECT_TRUE(j.has("r.destroy"));
  EXPECT_FALSE(ref);
  EXPECT_NE(world.find("O"), nullptr);
}

TEST(Lifecycle, ChildOfKeepsWorldPositionUnlessAskedNot) {
  World world;
  auto& parent = world.create_object("P");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  auto& child = world.create_object("C");
  child.transform().set_position({1, 2, 3});
  // By default the local position is recomputed so that the world position stays. The tolerance
  // covers rounding in the rotated parent.
  child.set_parent(&parent);
  EXPECT_NEAR(child.transform().position().x, 1, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 2, 1e-4);
  EXPECT_NEAR(child.transform().position().z, 3, 1e-4);
  // Moving the parent carries the child.
  parent.transform().set_position({20, 0, 0});
  // The parent moved by 10 along x, so the child goes from 1 to 11.
  EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
  auto& other = world.create_object("D");
  other.transform().set_local_position({1, 0, 0});
  // With false the local position (1, 0, 0) is kept, which puts the object at (20, 0, -1) in the
  // world.
  other.set_parent(&parent, false);
  // Local +x under a parent yawed 90 degrees points along world -z.
  engine::Vec3 p = other.transform().position();
  EXPECT_NEAR(p.x, 20, 1e-4);
  EXPECT_NEAR(p.z, -1, 1e-4);
}

TEST(Lifecycle, LookupsSeeActiveObjectsAndComponentsInChildrenDepthFirst) {
  Journal j;
  World world;
  auto& root = world.create_object("Root");
  root.set_tag("Player");
  auto& a = world.create_object("A", &root);
  auto& a1 = world.create_object("A1", &a);
  auto& b = world.create_object("B", &root);
  a1.add<Recorder>(j, "a1");
  b.add<Recorder>(j, "b");
  // A1 lies deeper than B but belongs to the first child, so a depth-first search meets it first.
  EXPECT_EQ(root.get_in_children<Recorder>(), a1.get<Recorder>());
  EXPECT_EQ(world.find_with_tag("Player"), &root);
  EXPECT_EQ(world.find_path("/Root/A/A1"), &a1);
  EXPECT_EQ(world.find_all<Recorder>().size(), 2u);
  a.set_active(false);
  // With A inactive its whole branch is skipped and B is the first match. Passing true searches
  // inactive objects as well.
  EXPECT_EQ(root.get_in_children<Recorder>(), b.get<Recorder>());
  EXPECT_EQ(root.get_in_children<Recorder>(true), a1.get<Recorder>());
  EXPECT_EQ(world.find_all<Recorder>().size(), 1u);
  EXPECT_EQ(world.find_all<Recorder>(true).size(), 2u);
  EXPECT_EQ(world.find_path("/Root/A/A1"), &a1) << "paths reach inactive objects";
  // A lookup by plain name, unlike one by path, passes over objects that are inactive through a
  // parent.
  EXPECT_EQ(world.find("A1"), nullptr);
}

namespace {
// Counts the frames whose end it sees, which shows from when on it takes part.
struct LateService : engine::System {
  // The world constructs a service on first use and passes itself in, so this signature is needed
  // even with no use for the argument.
  explicit LateService(World&) {}
  int frames = 0;
  void end_frame(World&) override { ++frames; }
};
struct EagerService : engine::System {
  explicit EagerService(World&) {}
  void begin_frame(World& w) override { w.service<LateService>(); }  // first use from inside a hook
};
}  // namespace

TEST(Lifecycle, AServiceFirstUsedInsideAFrameHookJoinsSafely) {
  World world;
  // Only the eager service exists before the step. The other one is created while the world is
  // running its begin_frame hooks.
  world.service<EagerService>();
  world.step();
  // Created at the beginning of the frame, the service already receives the end of that same
  // frame.
  EXPECT_EQ(world.service<LateService>().frames, 1) << "it takes part from the next phase on";
  world.step();
  EXPECT_EQ(world.service<LateService>().frames, 2);
}
