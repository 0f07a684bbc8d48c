/*
 * Checks and carries out what game code asks of the device, keeping the answers as plain state
 * that others read back. An address passes through is_openable_url first; one that is refused
 * reaches neither the history nor the backend, and its text is escaped before it is logged. The
 * setters for orientation, sleep and frame rate only store and log a value here; nothing is sent
 * to the backend. backend_ is non-null from construction on, which the other methods rely on when
 * they call through it unchecked.
 */
#include "engine/platform/platform.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::platform {
namespace {

// Counted in bytes; an address of exactly this length still passes.
constexpr size_t kMaxUrlLength = 4096;
constexpr int kMaxFrameRate = 1000;

// A log-safe form of an address that may hold anything.
std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Only the first 200 bytes are shown, so a huge address cannot flood the log; the "..." below
  // marks the cut.
  for (char ch : text.substr(0, 200)) {
    auto c = static_cast<unsigned char>(ch);
    // Quotes and backslashes are escaped too, because callers print the result between quotes and
    // a backslash starts an escape. A newline becomes \x0a and a backslash \x5c, so the text stays
    // on one log line.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (text.size() > 200) out += "...";
  return out;
}

std::string lower_scheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string s;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alpha && !(i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
    s += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return s;
}

// Returns false so that a check can store its reason and reject in one return statement; a null
// `why` drops the reason.
bool refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

}  // namespace

const char* orientation_name(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return "portrait";
    case ScreenOrientation::PortraitUpsideDown: return "portrait upside down";
    case ScreenOrientation::LandscapeLeft: return "landscape left";
    case ScreenOrientation::LandscapeRight: return "landscape right";
    case ScreenOrientation::AutoRotation: return "auto rotation";
  }
  return "unknown";
}

BuildFlavour compiled_flavour() {
#if defined(RAVELIN_DEVELOPMENT_BUILD)
  return BuildFlavour::Development;
#else
  return BuildFlavour::Release;
#endif
}

bool is_openable_url(std::string_view url, std::string* why) {
  if (url.empty()) return refuse(why, "empty address");
  if (url.size() > kMaxUrlLength) return refuse(why, "address longer than " + std::to_string(kMaxUrlLength) + " characters");
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up are refused as well, so an international address must arrive already
    // encoded as ASCII.
    if (c <= 0x20 || c >= 0x7F) return refuse(why, "address holds a space, control or non-ASCII character");
  }
  const std::string scheme = lower_scheme(url);
  if (scheme.empty()) return refuse(why, "address has no scheme");
  if (scheme != "http" && scheme != "https" && scheme != "market" && scheme != "amzn")
    return refuse(why, "scheme \"" + scheme + "\" is not allowed (http, https, market, amzn)");
  // lower_scheme changes case but not length, so its size plus one for the colon is the right
  // offset into the original text.
  std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) return refuse(why, "address lacks \"//\" after the scheme");
  rest.remove_prefix(2);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return refuse(why, scheme == "http" || scheme == "https" ? "address has no host" : "store address is empty");
  return true;
}

Platform::Platform(World&) : backend_(std::make_unique<RecordingBackend>()), flavour_(compiled_flavour()) {}

Platform::~Platform() = default;

void Platform::set_backend(std::unique_ptr<PlatformBackend> backend) {
  // Null selects the recording backend, which keeps backend_ valid for end_frame and the other
  // callers.
  if (!backend) backend = std::make_unique<RecordingBackend>();
  backend_ = std::move(backend);
  log_info("platform: using the ", backend_->name(), " backend");
}

bool Platform::open_url(std::string_view url) {
  std::string why;
  if (!is_openable_url(url, &why)) {
    log_warning("platform: refused to open \"", printable(url), "\": ", why);
    return false;
  }
  std::string address(url);
  log_info("platform: open ", address, " (", backend_->name(), ")");
  // Recorded before the backend is asked, so an address whose launch fails is in the history too.
  opened_.push_back(address);
  // At most one entry is added per call, so dropping the oldest one is enough to hold the limit.
  if (opened_.size() > kOpenedKept) opened_.erase(opened_.begin());
  if (!backend_->open_url(address)) {
    log_warning("platform: could not open \"", printable(url), "\"");
    return false;
  }
  return true;
}

void Platform::vibrate() {
  log_debug("platform: vibrate (", backend_->name(), ")");
  backend_->vibrate();
}

void Platform::set_orientation(ScreenOrientation o) {
  if (o == orientation_) return;
  orientation_ = o;
  log_debug("platform: screen orientation ", orientation_name(o));
}

void Platform::set_sleep_timeout(int value) {
  // An unknown negative such as -3 leaves the earlier setting in place; 0 is accepted as a number
  // of seconds.
  if (value < 0 && value != kNeverSleep && value != kSystemSleepSetting) {
    log_warning("platform: ignored sleep timeout ", value, " (seconds, -1 never sleep, -2 system setting)");
    return;
  }
  sleep_timeout_ = value;
  log_debug("platform: sleep timeout ",
            value == kNeverSleep ? std::string("never") : value == kSystemSleepSetting ? std::string("system setting")
                                                                                          : std::to_string(value) + " s");
}

// Requests above the limit are lowered to it: 5000 is stored as 1000, 60 as 60, and 0 as -1.
void Platform::set_target_frame_rate(int fps) {
  // Zero and negative values mean "the platform's default", as on phones.
  target_frame_rate_ = fps <= 0 ? -1 : std::min(fps, kMaxFrameRate);
  log_debug("platform: target frame rate ", target_frame_rate_);
}

void Platform::request_quit() {
  if (!quit_requested_) log_info("platform: quit requested");
  // The request stays set once made; repeated calls change nothing and log nothing more.
  quit_requested_ = true;
}

bool RecordingBackend::open_url(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace engine::platform
