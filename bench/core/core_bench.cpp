// Frame cost of the behaviour loop, named messages and the profile store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"

namespace {

// Does no work of its own, so what is measured is the cost of calling update().
class Idle : public engine::Behaviour {
 public:
  void update() override { benchmark::DoNotOptimize(this); }
};

// Its routine sleeps an hour at a time, so practically every frame finds it waiting: the cost of a
// pending routine, not of resuming one.
class Waiter : public engine::Behaviour {
 public:
  engine::Routine Wait() {
    for (;;) co_await engine::wait_seconds(3600.0f);
  }
};

class Target : public engine::Behaviour {
 public:
  int hits = 0;
  void Hit(int damage) { hits += damage; }
  static void reflect(engine::Reflect<Target>& r) {
    r.name("Target");
    r.method("Hit", &Target::Hit);
  }
};

// Has a method registered by name, but not the one the benchmark sends, so a message has to look
// here and miss.
class Bystander : public engine::Behaviour {
 public:
  void Other() {}
  static void reflect(engine::Reflect<Bystander>& r) {
    r.name("Bystander");
    r.method("Other", &Bystander::Other);
  }
};

// 1000 Idle plus a Waiter on every fourth object, which is 250, make the 1250 reported below.
void BM_Frame1000Behaviours(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto& o = world.create_object("O" + std::to_string(i));
    o.add<Idle>();
    if (i % 4 == 0) {
      auto& w = o.add<Waiter>();
      w.start_routine(w.Wait(), "Wait");
    }
  }
  for (int i = 0; i < 10; ++i) world.step();  // past Start
  for (auto _ : state) world.step();
  state.counters["behaviours"] = 1250;
}
BENCHMARK(BM_Frame1000Behaviours);

// Two of the five behaviours have a Hit; the two Bystanders and the Idle stand between and before
// them as misses.
void BM_MessageToFiveBehaviours(benchmark::State& state) {
  engine::World world;
  auto& o = world.create_object("Soldier");
  o.add<Bystander>();
  auto& t = o.add<Target>();
  o.add<Bystander>();
  o.add<Idle>();
  o.add<Target>();
  const engine::Value arg(5);
  for (auto _ : state) o.send_message("Hit", arg, engine::SendMode::RequireReceiver);
  benchmark::DoNotOptimize(t.hits);
}
BENCHMARK(BM_MessageToFiveBehaviours);

struct StoreFixture {
  std::filesystem::path dir;
  std::unique_ptr<engine::prefs::ProfileStore> store;
  StoreFixture() {
    char tmpl[] = "/tmp/ravelin-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    store = std::make_unique<engine::prefs::ProfileStore>((dir / "profile.db").string());
  }
  ~StoreFixture() {
    // The store is closed before its directory is deleted from under it.
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_ProfileDurableWrite(benchmark::State& state) {
  StoreFixture f;
  int i = 0;
  // The value differs on each pass, so no write repeats what is already stored.
  for (auto _ : state) f.store->set_int("Coins", ++i);
}
BENCHMARK(BM_ProfileDurableWrite)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProfileRead(benchmark::State& state) {
  StoreFixture f;
  // Fills the store first, so the read has to find its key among 200.
  for (int i = 0; i < 200; ++i) f.store->set_int("key" + std::to_string(i), i);
  int sum = 0;
  for (auto _ : state) sum += f.store->get_int("key117");
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ProfileRead);

}  // namespace
