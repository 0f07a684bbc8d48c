// Cost of the audio module's per-frame work and of decoding sound files.
#include <benchmark/benchmark.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/game_object.h"
#include "engine/world.h"

using namespace engine;

// One frame of the module with N moving 3D sources playing looped clips.
static void BM_AudioFrame(benchmark::State& state) {
  World world;
  auto& audio = world.service<audio::AudioSystem>();
  world.create_object("Main Camera").add<audio::AudioListener>();
  auto clip = audio::AudioClip::tone("loop", 120.0f, 1.0f);
  std::vector<audio::AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = world.create_object("S").add<audio::AudioSource>();
    s.set_spatial_blend(1.0f);
    s.set_clip(clip);
    s.set_loop(true);
    s.play();
    sources.push_back(&s);
  }
  // Takes the start-up work of the new sources out of the measured loop.
  world.step();
  float z = 0;
  for (auto _ : state) {
    // Each pass moves the sources, so their distance and direction to the listener change every
    // time.
    z += 0.01f;
    for (auto* s : sources) s->transform().set_position(Vec3(1.0f, 0.0f, z));
    // Calls the module's own two frame steps instead of world.step(), which would time the rest of
    // the engine as well.
    audio.begin_frame(world);
    audio.after_late_update(world);
  }
  // An item is one source for one frame: 1000 passes with 64 sources count as 64000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(64)->Arg(256);

// A footstep: a one-shot started and later ended, in the recording output.
static void BM_PlayOneShot(benchmark::State& state) {
  World world;
  auto& audio = world.service<audio::AudioSystem>();
  auto clip = audio::AudioClip::noise("step", 0.01f);
  auto& s = world.create_object("S").add<audio::AudioSource>();
  world.step();
  for (auto _ : state) {
    s.play_one_shot(clip, 0.5f);
    // Ends the voice within the same pass, so voices do not pile up as the passes go on.
    s.stop();
  }
  benchmark::DoNotOptimize(audio.active_voices());
}
BENCHMARK(BM_PlayOneShot);

// The file is encoded in memory before the loop, so neither the encoding nor any disk access is
// timed.
static void BM_ParseWav(benchmark::State& state) {
  auto clip = audio::AudioClip::tone("t", 440.0f, 1.0f, 0.5f, 44100);
  const auto bytes = audio::encode_wav(*clip);
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(audio::parse_wav(bytes, "t", error));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseWav);
