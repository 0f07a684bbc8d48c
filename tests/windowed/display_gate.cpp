// Every test of these programs opens a window: without a display the whole program is
// skipped before any fixture is built, so plain `ctest` on a machine without X reports
// the windowed tests as skipped instead of running their bodies against no window.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DisplayGate : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(w && *w)) GTEST_SKIP() << "no display: run under xvfb-run";
  }
};

const auto* const gate = ::testing::AddGlobalTestEnvironment(new DisplayGate);

}  // namespace
