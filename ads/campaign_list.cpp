/*
 * Turns the server's text into numbered slots of checked ids and cleaned names.
 * parse_campaign_list() splits the text, then cleans each id before validating it, since cleaning
 * can leave characters inside that the grammar forbids. A pair that fails leaves its slot empty,
 * and the pairs after it keep their numbers.
 */
#include "ads/campaign_list.h"

#include <cstdint>

namespace ads {
namespace {

bool lower_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool white(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Length of the UTF-8 sequence at s[i] when it is well formed (shortest form, no
// surrogates, at most U+10FFFF), else 0.
size_t utf8_length(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
  const uint8_t c = b(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  uint32_t cp = 0;
  // 0xc0 and 0xc1 could start only overlong forms, and bytes above 0xf4 only values past U+10FFFF,
  // so they are refused. The masks keep the lead byte's payload bits.
  if (c >= 0xc2 && c <= 0xdf) n = 2, cp = c & 0x1f;
  else if (c >= 0xe0 && c <= 0xef) n = 3, cp = c & 0x0f;
  else if (c >= 0xf0 && c <= 0xf4) n = 4, cp = c & 0x07;
  else return 0;
  // Tested before the loop so that b(k) does not read past the end of a cut-off sequence.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xc0) != 0x80) return 0;
    // Each continuation byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac.
    cp = (cp << 6) | (b(k) & 0x3f);
  }
  // The lead byte alone does not rule these out: e0 80 80 decodes to 0, an overlong form, and ed
  // a0 80 to the surrogate 0xd800.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return n;
}

// Control characters: C0, DEL, C1 (U+0080..U+009F), and the line and paragraph separators.
bool control(std::string_view seq) {
  const auto c = static_cast<uint8_t>(seq[0]);
  if (seq.size() == 1) return c < 0x20 || c == 0x7f;
  if (seq.size() == 2 && c == 0xc2 && static_cast<uint8_t>(seq[1]) < 0xa0) return true;
  return seq == "\xe2\x80\xa8" || seq == "\xe2\x80\xa9";
}

}  // namespace

// The pieces are views into text, which must outlive them. "a,,b,\n" first gives "a", "b" and
// "\n"; the closing loop then drops the last.
std::vector<std::string_view> split_campaign_entries(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  while (!out.empty()) {
    bool blank = true;
    for (char c : out.back()) blank = blank && white(c);
    if (!blank) break;
    out.pop_back();
  }
  return out;
}

// "* com.foo .bar;" becomes "com.foo.bar". A tab or carriage return goes only at the ends; one
// inside stays and makes is_valid_package_id() refuse the id.
std::string clean_package_id(std::string_view entry) {
  std::string squeezed;
  squeezed.reserve(entry.size());
  for (char c : entry)
    if (c != ' ' && c != '\n') squeezed += c;
  size_t first = 0;
  while (first < squeezed.size() && !lower_or_digit(squeezed[first])) ++first;
  if (first == squeezed.size()) return {};
  // The loop needs no lower bound, because it stops at first at the latest.
  size_t last = squeezed.size() - 1;
  while (!lower_or_digit(squeezed[last])) --last;
  return squeezed.substr(first, last - first + 1);
}

bool is_valid_package_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageIdLength || !letter(id.front()) || id.back() == '.') return false;
  char previous = 0;
  for (char c : id) {
    const bool ok = letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return true;
}

std::string clean_display_name(std::string_view name) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < name.size() && chars < kMaxDisplayNameLength;) {
    const size_t n = utf8_length(name, i);
    if (n == 0) {
      // Skips a single byte, so a valid character right after a bad byte is kept.
      ++i;
      continue;
    }
    const std::string_view seq = name.substr(i, n);
    i += n;
    // Dropped characters do not count toward the limit. Outer spaces do, since they are trimmed
    // only after the loop.
    if (control(seq)) continue;
    out += seq;
    ++chars;
  }
  const size_t a = out.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return out.substr(a, out.find_last_not_of(' ') - a + 1);
}

CampaignList parse_campaign_list(std::string_view text) {
  CampaignList list;
  // Oversized text is dropped whole rather than cut, which leaves entries at 0 and all slots
  // empty.
  if (text.size() > kCampaignListCap) return list;
  const std::vector<std::string_view> entries = split_campaign_entries(text);
  list.entries = entries.size();
  for (int k = 1; k <= kCampaignGames; ++k) {
    // Pair 1 reads entries 0 and 1, pair 16 reads entries 30 and 31.
    const size_t id_at = static_cast<size_t>(2 * k - 2), name_at = id_at + 1;
    if (name_at >= entries.size()) break;
    std::string id = clean_package_id(entries[id_at]);
    if (!is_valid_package_id(id)) continue;
    std::string name = clean_display_name(entries[name_at]);
    if (name.empty()) continue;
    list.ids[static_cast<size_t>(k)] = std::move(id);
    list.names[static_cast<size_t>(k)] = std::move(name);
  }
  constexpr size_t kPairEntries = 2 * kCampaignGames;
  if (entries.size() >= kPairEntries + kInterstitialGames) {
    for (int i = 1; i <= kInterstitialGames; ++i) {
      // Counts back from the end: with 37 entries the slots 1 to 5 read entries 32 to 36, with 40
      // they read 35 to 39.
      std::string id = clean_package_id(entries[entries.size() - static_cast<size_t>(kInterstitialGames - i + 1)]);
      if (is_valid_package_id(id)) list.inst_ids[static_cast<size_t>(i)] = std::move(id);
    }
  }
  return list;
}

}  // namespace ads
