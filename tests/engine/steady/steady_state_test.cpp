// The per-frame path allocates nothing once a scene is running: updates, waiting and
// resuming sequences, repeating delayed calls and named messages.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "tests/support/allocation_counter.h"

namespace {

class Busy : public engine::Behaviour {
 public:
  int ticks = 0, pings = 0;
  engine::ObjectRef peer;
  void update() override {
    if (GameObject* p = peer.get()) p->send_message("Ping", engine::Value(1), engine::SendMode::DontRequireReceiver);
  }
  void Tick() { ++ticks; }
  void Ping(int n) { pings += n; }
  engine::Routine Pulse() {
    for (;;) {
      co_await engine::wait_seconds(0.05f);
      co_await engine::next_frame();
      co_await engine::end_of_frame();
      co_await engine::wait_real_seconds(0.02f);
    }
  }
  static void reflect(engine::Reflect<Busy>& r) {
    r.name("Busy");
    r.method("Tick", &Busy::Tick).method("Ping", &Busy::Ping);
  }
  using GameObject = engine::GameObject;
};

}  // namespace

TEST(SteadyState, FramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  engine::World world;
  std::vector<Busy*> all;
  for (int i = 0; i < 200; ++i) {
    auto& o = world.create_object("O" + std::to_string(i));
    auto& b = o.add<Busy>();
    b.start_routine(b.Pulse(), "Pulse");
    b.invoke_repeating("Tick", 0.1f, 0.1f);
    all.push_back(&b);
  }
  for (size_t i = 0; i < all.size(); ++i) all[i]->peer = &all[(i + 1) % all.size()]->game_object();
  for (int i = 0; i < 120; ++i) world.step();  // warm up: every container at its size

  EXPECT_EQ(test::count_allocations(600, [&](int) { world.step(); }), 0);
  EXPECT_GT(all[0]->ticks, 50);
  EXPECT_GT(all[0]->pings, 600);
}

namespace {

// Starts a short sequence every frame that itself waits on a child, as a soldier does
// for each shot and turn.
class Shooter : public engine::Behaviour {
 public:
  int shots = 0;
  void update() override { start_routine(Shot(), "Shot"); }
  engine::Routine Shot() {
    co_await engine::next_frame();
    co_await Turn();
    ++shots;
  }
  engine::Routine Turn() {
    co_await engine::next_frame();
    co_await engine::next_frame();
  }
  static void reflect(engine::Reflect<Shooter>& r) { r.name("Shooter"); }
};

}  // namespace

TEST(SteadyState, StartingAndEndingSequencesAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sequence frames bypass their pool under the address sanitizer";
#endif
  engine::World world;
  std::vector<Shooter*> all;
  for (int i = 0; i < 50; ++i) all.push_back(&world.create_object("S" + std::to_string(i)).add<Shooter>());
  // The most frames alive at once depends on the order the sequences resume in, which
  // wanders as slots are reused; it is bounded, and reached within a few seconds.
  for (int i = 0; i < 3000; ++i) world.step();
  EXPECT_GT(engine::routine_frames::pooled_count(), 0u);

  EXPECT_EQ(test::count_allocations(300, [&](int) { world.step(); }), 0);
  EXPECT_GT(all[0]->shots, 3000);
}
