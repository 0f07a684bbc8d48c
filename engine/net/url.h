#pragma once
// Building addresses from pieces that may hold anything: names from a downloaded list,
// package ids, numbers. Every piece goes through percent-encoding before it joins a URL.
#include <string>
#include <string_view>

namespace engine::net {

// Keeps only the unreserved characters (A-Z a-z 0-9 - . _ ~); everything else, '/' included,
// becomes %XX with upper-case hex digits. UTF-8 is encoded byte by byte. A segment that is
// exactly "." or ".." is encoded too, so it names a file instead of a step up.
std::string encode_path_segment(std::string_view segment);
// The same set: a query value never keeps '&', '=', '+' or '#'. A space becomes %20.
std::string encode_query_value(std::string_view value);
// Encodes each '/'-separated segment of a relative path, keeping the separators.
std::string encode_path(std::string_view relative_path);
// Decodes %XX escapes; false (and `out` untouched) for a broken escape or an encoded NUL.
bool decode_percent(std::string_view text, std::string& out);

// base + relative with exactly one '/' between them; relative is used as given (encode first).
std::string join_url(std::string_view base, std::string_view relative);

// The scheme of an absolute URL in lower case ("http", "file"), or empty when there is none.
std::string url_scheme(std::string_view url);

}  // namespace engine::net
