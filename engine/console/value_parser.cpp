/*
 * Turns the text of one console value into a Value, choosing the kind from its first and last
 * characters or from a whole keyword. parse_console_value tries arrays, keywords, strings, object
 * references, vectors and then numbers, and calls itself for array elements, so arrays can nest.
 * When it fails it leaves out untouched and puts the reason in error. The number and string
 * helpers work without a world and can be called on their own.
 */
#include "engine/console/value_parser.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/world.h"

namespace engine::console {

// The whole text must be the number: for "12abc" from_chars stops at 'a' and the end test fails.
// By then out already holds 12, so use it only after a true result.
bool parse_int(std::string_view text, int& out) {
  // from_chars accepts a leading '-' but not a '+', so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

bool parse_float(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan"; isfinite keeps those out of vectors, whose components
  // come here directly.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

std::string unquote(std::string_view q) {
  if (q.size() >= 2 && q.front() == '"' && q.back() == '"') q = q.substr(1, q.size() - 2);
  std::string s;
  for (size_t i = 0; i < q.size(); ++i) {
    // An escaped n or t becomes a newline or tab, and another escaped character stands for itself.
    // A backslash at the very end has nothing to escape and is kept.
    if (q[i] == '\\' && i + 1 < q.size()) {
      char n = q[++i];
      s += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      s += q[i];
    }
  }
  return s;
}

static bool looks_numeric(std::string_view t) {
  return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '+' || t[0] == '.');
}

namespace {

std::string_view trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// The elements of "[a, b, ...]" split at its top-level commas.
bool split_array(std::string_view inner, std::vector<std::string_view>& parts) {
  // Commas inside brackets or quotes do not split: 1, (2, 3, 4), "a,b" gives three parts.
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (quoted) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '[' || c == '(') ++depth;
    else if (c == ']' || c == ')') --depth;
    else if (c == ',' && depth == 0) {
      parts.push_back(trim(inner.substr(start, i - start)));
      start = i + 1;
    }
    if (depth < 0) return false;
  }
  if (quoted || depth != 0) return false;
  std::string_view last = trim(inner.substr(start));
  // "[]" gives no parts, but "[1,]" gives an empty last part, which the caller reports as an empty
  // element.
  if (!last.empty() || !parts.empty()) parts.push_back(last);
  return true;
}

}  // namespace

bool parse_console_value(const World& world, std::string_view text, Value& out, std::string& error) {
  if (!text.empty() && text.front() == '[' && text.back() == ']') {
    std::vector<std::string_view> parts;
    if (!split_array(text.substr(1, text.size() - 2), parts)) {
      error = "malformed array '" + std::string(text) + "'";
      return false;
    }
    Value::Array items;
    items.reserve(parts.size());
    for (std::string_view part : parts) {
      Value v;
      if (part.empty()) {
        error = "empty element in array '" + std::string(text) + "'";
        return false;
      }
      if (!parse_console_value(world, part, v, error)) return false;
      items.push_back(std::move(v));
    }
    out = Value(std::move(items));
    return true;
  }
  if (text == "none") {
    out = Value();
    return true;
  }
  if (text == "true" || text == "false") {
    out = Value(text == "true");
    return true;
  }
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    out = Value(unquote(text));
    return true;
  }
  if (!text.empty() && text.front() == '@') {
    std::string_view path = text.substr(1);
    GameObject* o = nullptr;
    if (!path.empty() && path.front() == '#')
      o = world.find_with_tag(path.substr(1));
    else
      o = world.find_path(path);
    if (!o) {
      error = "no object at " + std::string(path);
      return false;
    }
    out = Value(ObjectRef(o));
    return true;
  }
  if (!text.empty() && text.front() == '(' && text.back() == ')') {
    std::string_view inner = text.substr(1, text.size() - 2);
    float c[3];
    int n = 0;
    size_t start = 0;
    while (n < 3) {
      size_t comma = inner.find(',', start);
      std::string_view part = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
      while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
      if (!parse_float(part, c[n])) break;
      ++n;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    // "(1, 2, 3, 4)" also reaches n == 3, so the nested find looks for a third comma and rejects
    // it. Testing n first means c is read only once all three components are filled.
    if (n == 3 && inner.find(',', inner.find(',', inner.find(',') + 1) + 1) == std::string_view::npos) {
      out = Value(Vec3(c[0], c[1], c[2]));
      return true;
    }
    error = "malformed vector '" + std::string(text) + "' (expected (x, y, z))";
    return false;
  }
  if (looks_numeric(text)) {
    // The mark alone decides the type: 12 is an integer, 12.0 and 1e3 are floats. 3000000000
    // overflows int and has no mark, so it is an error, not a float.
    bool has_float_mark = text.find_first_of(".eE") != std::string_view::npos;
    int i;
    float f;
    if (!has_float_mark && parse_int(text, i)) {
      out = Value(i);
      return true;
    }
    if (has_float_mark && parse_float(text, f)) {
      out = Value(f);
      return true;
    }
  }
  error = "malformed value '" + std::string(text) +
          "' (expected an integer, a float with '.', true, false, a \"string\", @PATH, none, (x, y, z) or [a, b, ...])";
  return false;
}

}  // namespace engine::console
