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
