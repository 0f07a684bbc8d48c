#pragma once
// A translators' catalogue in the gettext .po form: entries of `msgid "..."` and
// `msgstr "..."`, each string possibly continued on following lines, `#` comments and the
// header entry (an empty msgid), which is skipped. Plural forms and contexts are not used
// by the game and are refused, so a catalogue never means something else than it says.
#include <map>
#include <string>
#include <string_view>

namespace frontend {

struct PoCatalog {
  std::map<std::string, std::string, std::less<>> entries;  // msgid -> msgstr
};

// The whole text is parsed or nothing is: false, with `error` naming the line and what is
// wrong, for a malformed entry, a duplicate msgid, an unknown keyword, an unterminated or
// badly escaped string, or a text past kMaxPoBytes.
inline constexpr size_t kMaxPoBytes = size_t{1} << 20;
bool parse_po(std::string_view text, PoCatalog& out, std::string& error);

}  // namespace frontend
