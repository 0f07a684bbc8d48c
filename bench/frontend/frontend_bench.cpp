// What the front end costs at start-up: the interface sounds and music made in code
// (once per program), the catalogue read, and the main menu scene built and let in.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/interface_clips.h"
#include "frontend/localization.h"
#include "frontend/po_catalog.h"
#include "scenes/scene_list.h"

namespace {

void BM_ToneClips(benchmark::State& state) {
  for (auto _ : state)
    for (auto name : frontend::tone_clip_names()) benchmark::DoNotOptimize(frontend::make_tone_clip(name));
}
BENCHMARK(BM_ToneClips)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(frontend::make_music_loop("mission"));
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    frontend::PoCatalog c;
    std::string error;
    benchmark::DoNotOptimize(frontend::Localization::load_catalogue("de", c, error));
  }
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMicrosecond);

void BM_MainMenuScene(benchmark::State& state) {
  engine::Log::set_stderr(false);
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  store.set_int("language_selected", 1);
  for (auto _ : state) {
    engine::World world;
    scenes::register_all(world.scenes());
    world.load_scene("main_menu");
    world.step();
  }
  engine::prefs::ProfileStore::set_current(nullptr);
}
BENCHMARK(BM_MainMenuScene)->Unit(benchmark::kMillisecond);

}  // namespace
