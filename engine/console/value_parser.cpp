/*
 * Turns the text of one console value into a typed Value, and holds the number, quoting and
 * excerpt helpers the console shares. Both parse_console_value overloads enter parse_value at
 * depth 0, which picks the type from the text's outer characters and calls itself for array
 * elements. References go through find_reference to find_object, and so need a world. On failure
 * the parser sets error and leaves out untouched, so callers should read out only after true.
 */
#include "engine/console/value_parser.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/console/object_path.h"
#include "engine/world.h"

namespace engine::console {

bool parse_int(std::string_view text, int& out) {
  // std::from_chars does not accept a leading '+', so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "12abc" fails although from_chars has already stored 12, so
  // out counts only when the result is true.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

bool parse_float(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan"; isfinite keeps them out.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

std::string unquote(std::string_view q) {
  if (q.size() >= 2 && q.front() == '"' && q.back() == '"') q = q.substr(1, q.size() - 2);
  std::string s;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i] == '\\' && i + 1 < q.size()) {
      char n = q[++i];
      // \n and \t become a newline and a tab; after any other backslash the character stands for
      // itself. A lone backslash at the end is kept.
      s += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      s += q[i];
    }
  }
  return s;
}

std::string excerpt(std::string_view text) {
  constexpr size_t kMax = 80;
  // The limit includes the dots: 100 characters become the first 77 plus "...", 80 in all.
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax - 3)) + "...";
}

// A look at the first character only; "-" passes here and is then refused by the number parsers.
static bool looks_numeric(std::string_view t) {
  return !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '+' || t[0] == '.');
}

namespace {

std::string_view trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The elements of "[a, b, ...]" split at its top-level commas.
bool split_array(std::string_view inner, std::vector<std::string_view>& parts) {
  // Commas inside nested brackets or quotes do not split: "1, [2, 3], 4" gives "1", "[2, 3]" and
  // "4".
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (quoted) {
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
  // Empty text adds no part, so "[]" is an empty array. After a comma the empty part is kept, so
  // that parse_value can refuse "[1,]".
  if (!last.empty() || !parts.empty()) parts.push_back(last);
  return true;
}

// "(x, y, z)" is a vector, "(r, g, b, a)" a colour.
bool parse_tuple(std::string_view text, Value& out, std::string& error) {
  std::string_view inner = text.substr(1, text.size() - 2);
  float c[4];
  size_t n = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = inner.find(',', start);
    std::string_view part =
        trim(inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    // n == 4 is tested before c[n] is touched, so a fifth component ends the loop instead of
    // writing past the array. Resetting n to 0 leads to the error below, where two components also
    // end.
    if (n == 4 || !parse_float(part, c[n])) {
      n = 0;
      break;
    }
    ++n;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (n == 3) {
    out = Value(Vec3(c[0], c[1], c[2]));
    return true;
  }
  if (n == 4) {
    out = Value(Color(c[0], c[1], c[2], c[3]));
    return true;
  }
  error = "malformed vector '" + excerpt(text) + "' (expected (x, y, z), or (r, g, b, a) for a colour)";
  return false;
}

GameObject* find_reference(const World* world, std::string_view path, std::string& error) {
  if (!world) {
    error = "no scene to find " + excerpt(path) + " in";
    return nullptr;
  }
  return find_object(*world, path, error);
}

bool parse_value(const World* world, std::string_view text, Value& out, std::string& error, int depth) {
  if (!text.empty() && text.front() == '[' && text.back() == ']') {
    // The outermost array has depth 0, so 32 levels pass and the 33rd is refused before it
    // recurses.
    if (depth >= kMaxArrayDepth) {
      error = "arrays nest deeper than " + std::to_string(kMaxArrayDepth) + " levels";
      return false;
    }
    std::vector<std::string_view> parts;
    if (!split_array(text.substr(1, text.size() - 2), parts)) {
      error = "malformed array '" + excerpt(text) + "'";
      return false;
    }
    Value::Array items;
    items.reserve(parts.size());
    for (std::string_view part : parts) {
      Value v;
      if (part.empty()) {
        error = "empty element in array '" + excerpt(text) + "'";
        return false;
      }
      if (!parse_value(world, part, v, error, depth + 1)) return false;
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
    GameObject* o = find_reference(world, text.substr(1), error);
    if (!o) return false;
    out = Value(ObjectRef(o));
    return true;
  }
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') return parse_tuple(text, out, error);
  if (looks_numeric(text)) {
    // The spelling decides the type: "5" is an int, "5.0" and "5e3" are floats. An integer too
    // large for int is refused, not turned into a float.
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
  error = "malformed value '" + excerpt(text) +
          "' (expected an integer, a float with '.', true, false, a \"string\", @PATH, none, (x, y, z), (r, g, b, a) "
          "or [a, b, ...])";
  return false;
}

}  // namespace

// world may be null here; everything but @PATH still parses.
bool parse_console_value(std::string_view text, Value& out, std::string& error, const World* world) {
  return parse_value(world, text, out, error, 0);
}

bool parse_console_value(const World& world, std::string_view text, Value& out, std::string& error) {
  return parse_value(&world, text, out, error, 0);
}

}  // namespace engine::console
