/*
 * Escapes, unescapes, joins and inspects URL text, working on bytes with no locale or shared
 * state. The three encoders all go through append_encoded(), and encode_path() applies
 * encode_path_segment() between slashes. join_url() escapes nothing, so its pieces must be encoded
 * first.
 */
#include "engine/net/url.h"

namespace engine::net {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void append_encoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : text) {
    // char may be signed; without the cast a byte such as 0xC3 would be negative and c >> 4 would
    // index before kHex. As unsigned it gives "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string encode_path_segment(std::string_view segment) {
  // A piece of outside input must not climb out of its folder as a dot segment.
  if (segment == ".") return "%2E";
  if (segment == "..") return "%2E%2E";
  std::string out;
  out.reserve(segment.size());
  append_encoded(out, segment);
  return out;
}

std::string encode_query_value(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  append_encoded(out, value);
  return out;
}

std::string encode_path(std::string_view relative_path) {
  std::string out;
  out.reserve(relative_path.size());
  size_t start = 0;
  // Runs once more after the last slash, so empty segments survive: "a//b" and "a/" come out
  // unchanged, while "a/../b" becomes "a/%2E%2E/b". An empty path gives an empty string.
  while (true) {
    size_t slash = relative_path.find('/', start);
    out += encode_path_segment(relative_path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

bool decode_percent(std::string_view text, std::string& out) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
    // Two characters must follow the '%'. "%4" fails here, while "%41" passes and gives 4 * 16 + 1
    // = 65, 'A'. A '+' is copied as it is, not turned into a space.
    if (i + 2 >= text.size()) return false;
    int hi = hex_value(text[i + 1]);
    int lo = hex_value(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    char c = static_cast<char>(hi * 16 + lo);
    // An encoded NUL would cut the text short wherever it is later used as a C string.
    if (c == '\0') return false;
    result += c;
    i += 2;
  }
  out = std::move(result);
  return true;
}

std::string join_url(std::string_view base, std::string_view relative) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  std::string out;
  out.reserve(base.size() + 1 + relative.size());
  out += base;
  out += '/';
  out += relative;
  return out;
}

std::string url_scheme(std::string_view url) {
  // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  size_t colon = url.find(':');
  // Only the text before the first colon is judged, so "//host:80" has no scheme: its first
  // character fails the test below.
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  scheme.reserve(colon);
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool ok = alpha || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
    // Lowered one character at a time, so the result is as long as the scheme in the URL;
    // check_url() relies on this to find what follows it.
    scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return scheme;
}

}  // namespace engine::net
