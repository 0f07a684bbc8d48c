/*
 * Turns .po text into a map from msgid to msgstr in one pass over the lines. parse_po remembers in
 * `field` which string is open, quoted() decodes each quoted piece, and a blank line, the next
 * msgid or the end of the text closes the entry through `finish`. Entries gather in a local
 * catalogue that is moved to the caller only at the very end, so a failure leaves `out` as it was.
 */
#include "frontend/po_catalog.h"

#include <optional>

namespace frontend {
namespace {

// One quoted string starting at `s[0] == '"'`; the rest of the line after it must be blank.
std::optional<std::string> quoted(std::string_view s, std::string& why) {
  std::string out;
  size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character leaves i at the end of the text, so it is reported below
    // as an unterminated string.
    if (++i >= s.size()) break;
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: why = std::string("unknown escape \\") + s[i]; return std::nullopt;
    }
  }
  if (i >= s.size()) {
    why = "unterminated string";
    return std::nullopt;
  }
  for (size_t j = i + 1; j < s.size(); ++j)
    if (s[j] != ' ' && s[j] != '\t' && s[j] != '\r') {
      why = "text after the closing quote";
      return std::nullopt;
    }
  return out;
}

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

bool parse_po(std::string_view text, PoCatalog& out, std::string& error) {
  if (text.size() > kMaxPoBytes) {
    error = "catalogue larger than " + std::to_string(kMaxPoBytes) + " bytes";
    return false;
  }
  PoCatalog result;
  enum class Field { None, Id, Str } field = Field::None;
  std::string id, str;
  bool have_id = false, have_str = false;
  int line_no = 0, entry_line = 0;
  auto fail = [&](int line, const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  auto finish = [&]() -> bool {
    if (!have_id && !have_str) return true;
    if (!have_id) return fail(entry_line, "msgstr without msgid");
    if (!have_str) return fail(entry_line, "msgid \"" + id + "\" without msgstr");
    // emplace never overwrites, so a second entry with the same msgid is caught here instead of
    // replacing the first.
    if (!id.empty() && !result.entries.emplace(id, str).second)
      return fail(entry_line, "msgid \"" + id + "\" appears twice");
    id.clear();
    str.clear();
    have_id = have_str = false;
    field = Field::None;
    return true;
  };

  size_t pos = 0;
  // `<=` lets an empty text, or the empty rest after a final newline, count as one more blank
  // line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim_left(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A comment line leaves the entry open, so a string may continue after it; a blank line closes
    // it.
    if (line.empty() || line.front() == '#') {
      if (line.empty() && !finish()) return false;
      if (end == text.size()) break;
      continue;
    }
    std::string why;
    if (line.front() == '"') {
      if (field == Field::None) return fail(line_no, "a string outside an entry");
      auto s = quoted(line, why);
      if (!s) return fail(line_no, why);
      (field == Field::Id ? id : str) += *s;
    } else {
      const size_t sp = line.find_first_of(" \t");
      const std::string_view keyword = line.substr(0, sp);
      std::string_view rest = sp == std::string_view::npos ? std::string_view{} : trim_left(line.substr(sp));
      if (keyword == "msgid") {
        // The previous entry is closed before entry_line moves on, so that its errors name its own
        // line.
        if (!finish()) return false;
        entry_line = line_no;
        field = Field::Id;
        have_id = true;
      } else if (keyword == "msgstr") {
        // Refuses a msgstr with no msgid before it as well as a second one for the same msgid.
        if (!have_id || have_str) return fail(line_no, "msgstr out of place");
        field = Field::Str;
        have_str = true;
      } else {
        return fail(line_no, "unknown keyword \"" + std::string(keyword) + "\"");
      }
      if (rest.empty() || rest.front() != '"') return fail(line_no, "expected a quoted string");
      auto s = quoted(rest, why);
      if (!s) return fail(line_no, why);
      (field == Field::Id ? id : str) = *s;
    }
    if (end == text.size()) break;
  }
  if (!finish()) return false;
  out = std::move(result);
  return true;
}

}  // namespace frontend
