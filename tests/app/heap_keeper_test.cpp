#include "app/heap_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace app {
namespace {

using namespace std::chrono_literals;

// Free pages go back after a frame that loaded a scene and then once an interval has
// passed since the last time, never on every frame.
TEST(HeapKeeper, ReleasesAfterASceneLoadAndThenOnceAnInterval) {
  struct Frame {
    std::chrono::milliseconds at;
    bool scene_loaded;
    bool released;
  };
  const Frame frames[] = {
      {0ms, false, false},     // the first frame starts the count
      {16ms, false, false},    //
      {33ms, true, true},      // a scene was loaded
      {50ms, false, false},    //
      {2000ms, false, false},  // 1967 ms after the last release
      {2033ms, false, true},   // the interval has passed
      {2050ms, false, false},  //
      {2100ms, true, true},    // a load does not wait for the interval
      {4099ms, false, false},  //
      {9000ms, false, true},   // a long frame: once, not once per interval missed
      {9016ms, false, false},
  };
  int releases = 0;
  HeapKeeper keeper([&] { ++releases; });
  const HeapKeeper::Clock::time_point t0{};
  int expected = 0;
  for (const Frame& f : frames) {
    keeper.after_frame(f.scene_loaded, t0 + f.at);
    expected += f.released ? 1 : 0;
    EXPECT_EQ(releases, expected) << "frame at " << f.at.count() << " ms";
  }
}

long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The default hands free pages in the middle of the heap back: memory freed under a block
// still in use stays resident until then.
TEST(HeapKeeper, TheDefaultGivesFreePagesBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own free memory";
#endif
  std::vector<char*> blocks;
  for (int i = 0; i < 96; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(64 * 1024)));
    std::memset(blocks.back(), 'x', 64 * 1024);
  }
  char* pin = static_cast<char*>(std::malloc(64 * 1024));  // above them: the heap cannot shrink
  std::memset(pin, 'y', 64 * 1024);
  for (char* b : blocks) std::free(b);
  const long before = resident_kb();
  HeapKeeper keeper;
  keeper.after_frame(true, HeapKeeper::Clock::now());
  const long after = resident_kb();
  EXPECT_GT(before - after, 4 * 1024) << "resident " << before << " kB before, " << after << " kB after";
  EXPECT_EQ(pin[100], 'y');
  std::free(pin);
}

}  // namespace
}  // namespace app
