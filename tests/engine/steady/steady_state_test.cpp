// The per-frame path allocates nothing once a scene is running: updates, waiting and
// resuming sequences, repeating delayed calls and named messages.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/world.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 600; ++i) world.step();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(all[0]->ticks, 50);
  EXPECT_GT(all[0]->pings, 600);
}
