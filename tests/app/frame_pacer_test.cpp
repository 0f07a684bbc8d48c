#include "app/frame_pacer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/prefs/profile_store.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FrameRateCap, TheFirstChoiceGivenWins) {
  struct Case {
    const char* what;
    FrameRateChoice choice;
    int cap;
  };
  const Case cases[] = {
      {"nothing chosen", {}, kDefaultMaxFps},
      {"the game asks for 30", {std::nullopt, std::nullopt, 30}, 30},
      {"the profile over the game", {std::nullopt, 144, 30}, 144},
      {"the profile says no cap", {std::nullopt, 0, 30}, 0},
      {"the command line over the profile", {90, 144, 30}, 90},
      {"the command line says no cap", {0, 144, 30}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_rate_cap(c.choice), c.cap) << c.what;
}

TEST(FramePacer, FramesAreDueAtASteadyPeriodAndAFarLateOneRestartsTheCount) {
  FramePacer pacer;
  const Clock::time_point t0 = Clock::now();
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 50));
  EXPECT_EQ(pacer.next_start(t0, 50), t0 + period);
  // A frame that took 5 ms is followed at the period, not 20 ms after it ended.
  EXPECT_EQ(pacer.next_start(t0 + period + 5ms, 50), t0 + 2 * period);
  // A little late: the next frame starts at once and the count keeps its rhythm.
  EXPECT_EQ(pacer.next_start(t0 + 3 * period + 1ms, 50), t0 + 3 * period + 1ms);
  EXPECT_EQ(pacer.next_start(t0 + 3 * period + 2ms, 50), t0 + 4 * period);
  // Far behind (a load froze the game): no burst of frames to catch up.
  const Clock::time_point late = t0 + 1s;
  EXPECT_EQ(pacer.next_start(late, 50), late + period);
  // No cap: never waits, and a cap set again starts afresh.
  EXPECT_EQ(pacer.next_start(late + 1ms, 0), late + 1ms);
  EXPECT_EQ(pacer.next_start(late + 2s, 100), late + 2s + 10ms);

  // Told when the first frame started, the pacer counts from there: a first frame longer
  // than the period is followed at once, a short one after the rest of its period.
  FramePacer from_start;
  from_start.begin(t0);
  EXPECT_EQ(from_start.next_start(t0 + period + 3ms, 50), t0 + period + 3ms);
  EXPECT_EQ(from_start.next_start(t0 + period + 8ms, 50), t0 + 2 * period);
  FramePacer quick;
  quick.begin(t0);
  EXPECT_EQ(quick.next_start(t0 + 5ms, 50), t0 + period);
}

class FrameRateSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::path(::testing::TempDir()) / ("frame-rate-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
  }
  void TearDown() override {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
  std::filesystem::path path;
};

TEST_F(FrameRateSettingsTest, TheProfileHoldsTheCapAndVsyncAndBadValuesAreIgnored) {
  struct Case {
    const char* what;
    std::function<void(engine::prefs::ProfileStore&)> set;
    std::optional<int> max_fps;
    bool vsync;
  };
  const Case cases[] = {
      {"nothing stored", [](auto&) {}, std::nullopt, false},
      {"a cap and vsync",
       [](auto& s) {
         s.set_int(kMaxFpsKey, 144);
         s.set_int(kVsyncKey, 1);
       },
       144, true},
      {"no cap", [](auto& s) { s.set_int(kMaxFpsKey, 0); }, 0, false},
      {"the highest cap", [](auto& s) { s.set_int(kMaxFpsKey, kMaxFpsLimit); }, kMaxFpsLimit, false},
      {"a negative cap", [](auto& s) { s.set_int(kMaxFpsKey, -5); }, std::nullopt, false},
      {"a cap too high", [](auto& s) { s.set_int(kMaxFpsKey, kMaxFpsLimit + 1); }, std::nullopt, false},
      {"a cap as text", [](auto& s) { s.set_string(kMaxFpsKey, "120"); }, std::nullopt, false},
      {"vsync 2", [](auto& s) { s.set_int(kVsyncKey, 2); }, std::nullopt, false},
      {"vsync as a float", [](auto& s) { s.set_float(kVsyncKey, 1.0f); }, std::nullopt, false},
  };
  for (const Case& c : cases) {
    engine::prefs::ProfileStore store(path.string());
    store.delete_all();
    c.set(store);
    const FrameRateSettings s = read_frame_rate_settings(store);
    EXPECT_EQ(s.max_fps, c.max_fps) << c.what;
    EXPECT_EQ(s.vsync, c.vsync) << c.what;
  }
}

}  // namespace
}  // namespace app
