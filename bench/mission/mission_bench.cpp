// A whole campaign mission, autoplayed headless at the fixed 1/60 s frame: how many
// seconds of game time one second of wall time simulates.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoplay/autoplay.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "scenes/scene_list.h"

namespace {

// One mission on a fresh world and profile.
autoplay::Summary play(int level, uint64_t seed) {
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  engine::Random::global().seed_with(seed);
  auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  scenes::register_all(world->scenes());
  autoplay::Summary s = autoplay::run_mission(*world, [&] { world->step(); }, {std::string("campaign"), level});
  world.reset();
  engine::prefs::ProfileStore::set_current(nullptr);
  return s;
}

// Missions of a running game: each environment's navigation mesh was built by an
// earlier mission of the run (the first mission of a run pays about 0.2 s more).
void BM_CampaignMission(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::Log::set_level(engine::LogLevel::Warning);
  for (uint64_t warm = 100; warm < 120; ++warm) (void)play(level, warm);
  double game_seconds = 0;
  long frames = 0;
  int won = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    engine::prefs::ProfileStore store(":memory:");
    engine::prefs::ProfileStore::set_current(&store);
    engine::Random::global().seed_with(seed++);
    auto world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    scenes::register_all(world->scenes());
    state.ResumeTiming();

    autoplay::Summary s = autoplay::run_mission(*world, [&] { world->step(); }, {std::string("campaign"), level});

    state.PauseTiming();
    // The end tally's frames ran in the timed part too.
    game_seconds += s.game_time + s.tally_time;
    frames += s.frames + s.tally_frames;
    won += s.outcome == "won";
    world.reset();
    engine::prefs::ProfileStore::set_current(nullptr);
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  state.counters["frames_per_wall_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CampaignMission)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
