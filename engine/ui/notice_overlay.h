#pragma once
// A short message for the player at the top of the window (for example that progress will
// not be kept). It shows for some seconds of real time, fades out and takes no input, so
// play goes on under it. Without a window nothing is drawn.
#include <string>

#include "engine/system.h"
#include "engine/ui/text_layout.h"

namespace engine {
class World;
}

namespace engine::ui {

class NoticeOverlay final : public System {
 public:
  explicit NoticeOverlay(World& world);
  int order() const override { return -790; }  // over the console's panel
  void end_frame(World& world) override;

  // Replaces any notice on screen.
  void show(std::string text, double seconds = 8.0);
  const std::string& text() const { return text_; }
  bool visible() const;

 private:
  World& world_;
  std::string text_;
  double shown_at_ = -1;
  double seconds_ = 0;
  TextLayout layout_;
};

}  // namespace engine::ui
