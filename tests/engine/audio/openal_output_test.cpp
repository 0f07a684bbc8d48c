// Plays through OpenAL Soft into its wave-file writer and checks what was written. Needs
// no sound card: the configuration below picks the wave driver before any device opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/wav_file.h"
#include "engine/world.h"

using namespace engine::audio;

namespace {

constexpr int kRate = 44100;

std::filesystem::path g_wave_file;

class WaveDriver : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* base = std::getenv("RAVELIN_TEST_TMP");
    const auto dir = std::filesystem::path(base ? base : "/tmp") / ("openal-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_wave_file = dir / "out.wav";
    const auto conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = "
                        << kRate << "\nhrtf = false\n[wave]\nfile = " << g_wave_file.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
  }
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new WaveDriver);

struct Written {
  ClipPtr clip;
  double loud_seconds = 0;  // from the first to the last clearly audible sample
  double rms = 0;           // over that stretch, full scale = 1
  double frequency = 0;     // from the zero crossings of the left channel in that stretch
};

Written read_output() {
  Written w;
  std::ifstream in(g_wave_file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  w.clip = parse_wav(bytes, "out", error);
  EXPECT_TRUE(w.clip) << error;
  if (!w.clip) return w;
  const auto& s = w.clip->samples();
  const int ch = w.clip->channels();
  const size_t frames = w.clip->frames();
  size_t first = frames, last = 0;
  for (size_t f = 0; f < frames; ++f)
    if (std::abs(s[f * ch]) > 300) {
      first = std::min(first, f);
      last = f;
    }
  if (first > last) return w;
  double sum = 0;
  int crossings = 0;
  for (size_t f = first; f <= last; ++f) {
    const double v = s[f * ch] / 32768.0;
    sum += v * v;
    if (f > first && (s[(f - 1) * ch] < 0) != (s[f * ch] < 0)) ++crossings;
  }
  const size_t n = last - first + 1;
  w.loud_seconds = static_cast<double>(n) / w.clip->sample_rate();
  w.rms = std::sqrt(sum / static_cast<double>(n));
  w.frequency = crossings / 2.0 / w.loud_seconds;
  return w;
}

// Plays one clip on a 2D source and waits for OpenAL to finish rendering it.
void play_through_openal(float pitch, bool mute) {
  const BackendKind before = AudioSystem::backend_preference();
  AudioSystem::set_backend_preference(BackendKind::OpenAl);
  {
    engine::World world;
    auto& audio = world.service<AudioSystem>();
    ASSERT_EQ(audio.backend_name(), "openal");
    auto& out = dynamic_cast<OpenAlBackend&>(audio.backend());
    EXPECT_EQ(out.device_name(), "Wave File Writer");
    auto& s = world.create_object("Speaker").add<AudioSource>();
    s.set_play_on_awake(false);
    s.set_clip(AudioClip::tone("a440", 440.0f, 0.3f, 0.5f, kRate));
    s.set_pitch(pitch);
    s.set_mute(mute);
    s.play();
    world.step();
    // OpenAL mixes on its own real-time thread; this waits for that, it times nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (out.rendering() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(out.rendering());
  }  // closing the device finishes the file
  AudioSystem::set_backend_preference(before);
}

}  // namespace

TEST(OpenAlOutput, PlayedClipIsWrittenAudiblyAtItsPitchAndLength) {
  struct Case {
    float pitch;
    double frequency;
    double seconds;
  };
  for (const Case& c : {Case{1.0f, 440.0, 0.3}, Case{2.0f, 880.0, 0.15}}) {
    play_through_openal(c.pitch, false);
    const Written w = read_output();
    ASSERT_TRUE(w.clip);
    EXPECT_EQ(w.clip->sample_rate(), kRate);
    EXPECT_GT(w.rms, 0.1) << "pitch " << c.pitch;  // a 0.5 sine panned to the centre is about 0.25
    EXPECT_NEAR(w.frequency, c.frequency, c.frequency * 0.03) << "pitch " << c.pitch;
    EXPECT_NEAR(w.loud_seconds, c.seconds, 0.02) << "pitch " << c.pitch;
  }
}

TEST(OpenAlOutput, MutedSourceWritesSilence) {
  play_through_openal(1.0f, true);
  const Written w = read_output();
  ASSERT_TRUE(w.clip);
  EXPECT_EQ(w.loud_seconds, 0.0);
}
