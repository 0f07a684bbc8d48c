/*
 * Builds the numbered profile keys by plain concatenation; saved values are found by these exact
 * strings, so changing a spelling loses sight of values already stored.
 */
#include "frontend/profile_keys.h"

namespace keys {

std::string weapons_unlocked(int n) { return "weapons_unlocked_" + std::to_string(n); }

std::string weapon_stat(int n, std::string_view stat) {
  std::string key = "weapon_" + std::to_string(n) + "_";
  key.append(stat);
  return key;
}

std::string video_ads(int n) { return std::to_string(n) + "VideoAds"; }

std::string level_fail_count(int n) { return "level_no_" + std::to_string(n) + "_fail_count"; }

std::string stars_value(int n) { return "stars_value" + std::to_string(n); }

}  // namespace keys
