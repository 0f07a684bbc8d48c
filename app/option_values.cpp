/*
 * Turns option text into checked values and words the refusals. A parser that refuses fills error
 * and returns nullopt (the script check returns false); one that accepts leaves error alone, so
 * callers must test the result, not error. Numbers go through from_chars, which skips no leading
 * blanks and takes no plus sign, and the whole text must be used up.
 */
#include "app/option_values.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>


namespace app {
namespace {

// Quotes user text for a one-line message: control characters, line breaks among them, become '?',
// and text past 40 bytes is cut and marked with dots.
std::string shown_text(std::string_view text) {
  std::string q = "'";
  for (char c : text.substr(0, 40)) q += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (text.size() > 40) q += "...";
  return q + "'";
}

std::string bounds_text(int64_t min, int64_t max) {
  // The largest int or int64_t stands for no real upper limit, so 0 to 2147483647 reads as "at
  // least 0".
  if (max == std::numeric_limits<int64_t>::max() || max == std::numeric_limits<int>::max())
    return "at least " + std::to_string(min);
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string plain(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::optional<int64_t> parse_whole(std::string_view option, std::string_view text, int64_t min, int64_t max,
                                   std::string& error) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // On overflow from_chars still moves ptr past the digits, so a 30-digit number passes this test
  // and is refused below as out of range, while 12x stops at the x and is refused here.
  if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    error = std::string(option) + ": " + shown_text(text) + " is not a whole number";
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range || v < min || v > max) {
    error = std::string(option) + ": " + std::string(text.substr(0, 40)) + " is out of range (it must be " +
            bounds_text(min, max) + ")";
    return std::nullopt;
  }
  return v;
}

std::optional<uint64_t> parse_unsigned(std::string_view option, std::string_view text, std::string& error) {
  uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // For an unsigned type from_chars stops at a minus sign without reading anything, so -5 must be
  // caught here or it would be reported as not a whole number.
  if (!text.empty() && text.front() == '-' && ptr == text.data()) {
    error = std::string(option) + ": " + shown_text(text) + " is negative (it must be a whole number from 0 to " +
            std::to_string(std::numeric_limits<uint64_t>::max()) + ")";
    return std::nullopt;
  }
  if (text.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    error = std::string(option) + ": " + shown_text(text) + " is not a whole number";
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range) {
    error = std::string(option) + ": " + shown_text(text) + " is out of range (it must be from 0 to " +
            std::to_string(std::numeric_limits<uint64_t>::max()) + ")";
    return std::nullopt;
  }
  return v;
}

std::optional<double> parse_finite(std::string_view option, std::string_view text, double min, double max,
                                   std::string& error) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ptr != end || ec == std::errc::invalid_argument) {
    error = std::string(option) + ": " + shown_text(text) + " is not a number";
    return std::nullopt;
  }
  // from_chars reads nan and inf as numbers, and nan would slip through the range test below,
  // since both comparisons are false for it. For 1e999 v stays 0, so ec has to be tested as well.
  if (!std::isfinite(v) || ec == std::errc::result_out_of_range) {
    error = std::string(option) + ": " + shown_text(text) + " is not a finite number";
    return std::nullopt;
  }
  if (v < min || v > max) {
    error = std::string(option) + ": " + std::string(text.substr(0, 40)) + " is out of range (it must be from " +
            plain(min) + " to " + plain(max) + ")";
    return std::nullopt;
  }
  return v;
}

std::optional<std::string> parse_choice(std::string_view option, std::string_view text, std::string_view choices,
                                        std::string& error) {
  std::string_view rest = choices;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    // With no bar left, substr takes the whole rest, so the last choice is compared too. For tdm
    // in "campaign|tdm" the first pass drops nine characters and the second one matches.
    if (rest.substr(0, bar) == text) return std::string(text);
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  std::string list(choices);
  for (char& c : list)
    if (c == '|') c = ',';
  error = std::string(option) + ": " + shown_text(text) + " is not one of " + list;
  return std::nullopt;
}

bool check_script_path(std::string_view option, const std::string& path, std::string& error) {
  if (path == "-") return true;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = std::string(option) + ": " + shown_text(path) + " does not exist";
    return false;
  }
  // Folders are tested before the regular-file check to get their own message; pipes and devices
  // fall to the last test.
  if (std::filesystem::is_directory(status)) {
    error = std::string(option) + ": " + shown_text(path) + " is a folder, not a script file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status) || access(path.c_str(), R_OK) != 0) {
    error = std::string(option) + ": " + shown_text(path) + " is not a readable file";
    return false;
  }
  return true;
}

}  // namespace app
