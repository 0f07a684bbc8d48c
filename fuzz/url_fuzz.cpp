// Percent-encoding of address pieces: what comes out holds only safe characters and
// decodes back to what went in.
#include <string_view>

#include "engine/net/url.h"
#include "fuzz/fuzz_support.h"

namespace {

// True when `s` holds only unreserved characters and whole percent escapes, plus '/' if `slashes`
// is set. An empty string passes.
bool only_safe(std::string_view s, bool slashes) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (slashes && c == '/')) continue;
    // Both hex digits must lie inside the string: "%41" passes, "%4" does not. The loop still
    // moves on by one, and the digits then pass as ordinary characters.
    if (c == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
      continue;
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::text(data, size);
  namespace net = engine::net;

  const std::string segment = net::encode_path_segment(input);
  FUZZ_CHECK(only_safe(segment, false));
  // Both consist of safe characters, so the check above lets them through, but in a path they mean
  // the current and the parent folder.
  FUZZ_CHECK(segment != "." && segment != "..");
  std::string back;
  const bool has_nul = input.find('\0') != std::string::npos;
  // Decoding must fail exactly when the input holds a NUL byte, so the round trip is compared only
  // without one.
  FUZZ_CHECK(net::decode_percent(segment, back) == !has_nul);
  if (!has_nul) FUZZ_CHECK(back == input);

  FUZZ_CHECK(only_safe(net::encode_query_value(input), false));
  const std::string path = net::encode_path(input);
  FUZZ_CHECK(only_safe(path, true));

  std::string decoded = "untouched";
  // A failed decode must leave the caller's string as it was.
  if (!net::decode_percent(input, decoded)) FUZZ_CHECK(decoded == "untouched");

  // Exactly one '/' where the two halves meet, whatever slashes they bring.
  std::string_view base = std::string_view(input).substr(0, input.size() / 2);
  std::string_view relative = std::string_view(input).substr(input.size() / 2);
  const std::string joined = net::join_url(base, relative);
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  // Measured after the base's trailing slashes are dropped. "ab//c" splits into "ab" and "//c", so
  // the seam is 2: `joined[2]` must be '/' and `joined[3]` must not.
  const size_t seam = base.size();
  FUZZ_CHECK(joined.size() > seam && joined[seam] == '/');
  // The first case is a relative half that adds nothing after the slash.
  FUZZ_CHECK(seam + 1 == joined.size() || joined[seam + 1] != '/');
  FUZZ_CHECK(joined.compare(0, seam, base) == 0);
  const std::string scheme = net::url_scheme(input);
  for (char c : scheme) FUZZ_CHECK(!std::isupper(static_cast<unsigned char>(c)));
  return 0;
}
