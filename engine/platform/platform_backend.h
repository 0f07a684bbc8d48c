#pragma once
// What the device does for the platform service: open an address in the system's handler
// and vibrate. The recording backend (the default, and headless) launches nothing.
#include <string>
#include <vector>

namespace engine::platform {

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual const char* name() const = 0;
  // The address has already passed the scheme check. False when it could not be handed over.
  virtual bool open_url(const std::string& url) = 0;
  virtual void vibrate() = 0;
  virtual void poll() {}  // once a frame, main thread
};

// Headless and tests: remembers every request.
class RecordingBackend final : public PlatformBackend {
 public:
  const char* name() const override { return "headless"; }
  bool open_url(const std::string& url) override;
  void vibrate() override { ++vibrations_; }

  const std::vector<std::string>& opened_urls() const { return opened_; }
  int vibrations() const { return vibrations_; }
  void clear() {
    opened_.clear();
    vibrations_ = 0;
  }

 private:
  std::vector<std::string> opened_;
  int vibrations_ = 0;
};

}  // namespace engine::platform
