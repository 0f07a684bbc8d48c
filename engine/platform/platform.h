#pragma once
// The device as game code sees it: open an address, vibrate, screen orientation and sleep
// timeout, the frame rate asked for, the quit request and the build flavour. A world
// service; the frame loop reads target_frame_rate() and quit_requested().
//
// The backend starts as the recording one, so tests and headless runs launch nothing;
// the windowed program installs a DesktopBackend.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/platform_backend.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
const char* orientation_name(ScreenOrientation o);

// The orientations automatic rotation may turn the screen to.
struct AutoRotate {
  bool portrait = true;
  bool portrait_upside_down = true;
  bool landscape_left = true;
  bool landscape_right = true;
};

enum class BuildFlavour { Development, Release };

// Sleep timeout values besides a number of seconds.
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSleepSetting = -2;

// The flavour this program was compiled as: Development for Debug builds and builds
// configured with RAVELIN_DEVELOPMENT_BUILD, Release otherwise.
BuildFlavour compiled_flavour();

// Addresses the game may open: http(s) pages and the Android and Amazon store links.
// Explains a refusal in `why` when given.
bool is_openable_url(std::string_view url, std::string* why = nullptr);

class Platform final : public System {
 public:
  explicit Platform(World& world);
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  void set_backend(std::unique_ptr<PlatformBackend> backend);
  PlatformBackend& backend() { return *backend_; }
  RecordingBackend* recording() { return dynamic_cast<RecordingBackend*>(backend_.get()); }

  // False, with a log line, for a refused address or one the backend could not open.
  bool open_url(std::string_view url);
  // The addresses handed to the backend, oldest first (the last few dozen), on any backend.
  const std::vector<std::string>& opened_urls() const { return opened_; }
  void vibrate();

  ScreenOrientation orientation() const { return orientation_; }
  void set_orientation(ScreenOrientation o);
  const AutoRotate& autorotate() const { return autorotate_; }
  void set_autorotate(const AutoRotate& allowed) { autorotate_ = allowed; }
  int sleep_timeout() const { return sleep_timeout_; }  // seconds, kNeverSleep or kSystemSleepSetting
  void set_sleep_timeout(int value);
  int target_frame_rate() const { return target_frame_rate_; }  // -1: the platform's default
  void set_target_frame_rate(int fps);

  void request_quit();
  bool quit_requested() const { return quit_requested_; }

  BuildFlavour flavour() const { return flavour_; }
  bool is_development_build() const { return flavour_ == BuildFlavour::Development; }
  // Tests and the console exercise both paths of flavour-dependent game code.
  void set_flavour(BuildFlavour flavour) { flavour_ = flavour; }

  void end_frame(World&) override { backend_->poll(); }

 private:
  std::unique_ptr<PlatformBackend> backend_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  AutoRotate autorotate_;
  int sleep_timeout_ = kSystemSleepSetting;
  int target_frame_rate_ = -1;
  bool quit_requested_ = false;
  BuildFlavour flavour_;
  static constexpr size_t kOpenedKept = 64;
  std::vector<std::string> opened_;
};

}  // namespace engine::platform
