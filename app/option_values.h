#pragma once
// Checked conversion of command-line values. A bad value gives one line that names the
// option and the reason, as Unix tools do; the caller prints it and leaves with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A whole number in [min, max]; "abc", "1.5", "12x" and out-of-range values are refused.
std::optional<int64_t> parse_whole(std::string_view option, std::string_view text, int64_t min, int64_t max,
                                   std::string& error);
std::optional<uint64_t> parse_unsigned(std::string_view option, std::string_view text, std::string& error);

// A finite number in [min, max]; nan and inf are refused.
std::optional<double> parse_finite(std::string_view option, std::string_view text, double min, double max,
                                   std::string& error);

// One of `choices` (separated by '|', e.g. "campaign|tdm").
std::optional<std::string> parse_choice(std::string_view option, std::string_view text, std::string_view choices,
                                        std::string& error);

// A script to run: "-" or a readable regular file.
bool check_script_path(std::string_view option, const std::string& path, std::string& error);

}  // namespace app
