/*
 * Converts an ad mode to its word and back; a new mode needs a line in both functions.
 */
#include "services/service_settings.h"

namespace services {

const char* ad_mode_name(AdMode mode) {
  switch (mode) {
    case AdMode::Auto: return "auto";
    case AdMode::Manual: return "manual";
    case AdMode::Off: return "off";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::optional<AdMode> parse_ad_mode(std::string_view text) {
  if (text == "auto") return AdMode::Auto;
  if (text == "manual") return AdMode::Manual;
  if (text == "off") return AdMode::Off;
  return std::nullopt;
}

}  // namespace services
