#pragma once
#include "app/frame_driver.h"

namespace app {

// Fixed-step frames with nothing drawn.
class HeadlessDriver final : public FrameDriver {
 public:
  explicit HeadlessDriver(engine::World& world) : world_(world) {}
  void run_frame() override;
  bool quit_requested() const override { return false; }

 private:
  engine::World& world_;
};

}  // namespace app
