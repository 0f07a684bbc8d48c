#pragma once
// How the program wants its outside services: set once from the command line before the
// first scene, read by whoever builds the service object. A world service.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace services {

// auto: every show closes itself as completed after its length; manual: a show waits
// for CLOSE; off: no ad layer at all.
enum class AdMode { Auto, Manual, Off };
const char* ad_mode_name(AdMode mode);
std::optional<AdMode> parse_ad_mode(std::string_view text);

struct ServiceSettings {
  explicit ServiceSettings(engine::World&) {}

  AdMode ad_mode = AdMode::Off;  // the program sets it; worlds of tests and benchmarks build no ad layer
  uint64_t seed = 1;     // the ad network's own generator; missions never share it
  bool windowed = false;  // shows and notices are drawn
  // The ad-content base address instead of the account's (http, https or file; "" sends nothing).
  std::optional<std::string> content_url;
  // The remote configuration: "" for the default file in the assets, "none", a path or an address.
  std::string remote_config;
  // The analytics log; "" keeps it in memory.
  std::string analytics_path;
};

}  // namespace services
