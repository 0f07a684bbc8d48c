#pragma once
// The Linux desktop: addresses go to the desktop's opener (xdg-open), started directly
// with posix_spawnp, never through a shell; its children are reaped each frame. There is
// no vibration motor on a desktop, so a vibration is only logged.
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/platform_backend.h"

namespace engine::platform {

class DesktopBackend final : public PlatformBackend {
 public:
  explicit DesktopBackend(std::string opener = "xdg-open");
  ~DesktopBackend() override;

  const char* name() const override { return "desktop"; }
  bool open_url(const std::string& url) override;
  void vibrate() override;
  void poll() override;

  size_t running_children() const { return children_.size(); }
  // Reaps children that have exited; with `block`, waits for all of them.
  void reap(bool block = false);
  // Exit status of the last child reaped, -1 before any (or when it did not exit normally).
  int last_exit_status() const { return last_exit_status_; }

 private:
  std::string opener_;
  std::vector<pid_t> children_;
  int last_exit_status_ = -1;
};

}  // namespace engine::platform
