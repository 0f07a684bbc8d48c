#pragma once
// The ad-content server's campaign list: plain text split at ",", sixteen (package id,
// display name) pairs, then the package ids of the five interstitial games. Everything in
// it is outside input: ids must pass a package-id grammar before they join an address,
// names are cleaned, and a short or odd list fills only what it really holds.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

inline constexpr size_t kCampaignListCap = 64 * 1024;
inline constexpr size_t kMaxPackageIdLength = 150;
inline constexpr size_t kMaxDisplayNameLength = 48;  // characters
inline constexpr int kCampaignGames = 16;
inline constexpr int kInterstitialGames = 5;

// Split at ",", pieces of length zero dropped; pieces of white space only at the very end
// (the line break after a last ",") are dropped too.
std::vector<std::string_view> split_campaign_entries(std::string_view text);

// Remove spaces and line feeds, then keep the stretch from the first to the last
// lower-case ASCII letter or digit; "" when there is none.
std::string clean_package_id(std::string_view entry);

// Letters, digits, "_" and "."; starts with a letter; no empty part between dots; bounded.
bool is_valid_package_id(std::string_view id);

// Valid UTF-8 (bad bytes dropped), control characters removed, outer spaces trimmed,
// at most kMaxDisplayNameLength characters.
std::string clean_display_name(std::string_view name);

struct CampaignList {
  size_t entries = 0;
  // Slots 1..16 and 1..5; an empty id means "leave the local content".
  std::array<std::string, kCampaignGames + 1> ids, names;
  std::array<std::string, kInterstitialGames + 1> inst_ids;
};

// A pair is filled only when both of its entries exist and the id is valid. The five
// interstitial ids are the last five entries, used only when they lie after the pairs
// (37 entries or more), so they never take a pair's entries.
CampaignList parse_campaign_list(std::string_view text);

}  // namespace ads
