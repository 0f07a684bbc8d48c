#pragma once
// The game's languages: one catalogue per language (assets/lang/<code>.po, read once),
// chosen by the stored "language_selected" (1 English, 2 Español, 3 Français,
// 4 Deutsch). A label is looked up by its English text, which is the catalogue's msgid;
// a text missing from the chosen catalogue falls back to English and is logged once.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/po_catalog.h"

namespace engine {
class World;
}

namespace frontend {

struct Language {
  int index;             // the value of "language_selected"
  std::string code;      // the catalogue's file name
  std::string name;      // in the language itself, as the language panel shows it
};

class Localization {
 public:
  static Localization& instance();

  static const std::vector<Language>& languages();
  static const Language* language(int index);  // null for an unknown index

  // Reads the catalogue on first use. An unknown index, or a catalogue that cannot be
  // read, leaves English (with one error line naming the file and what is wrong).
  void set_language(int index);
  // "language_selected" from the profile store (English when absent).
  void use_stored_language();
  int current() const { return current_; }
  // Grows on every change of language: texts compare it to know they are stale.
  uint64_t version() const { return version_; }

  // The text in the current language; `english` itself in English or when missing.
  std::string tr(std::string_view english);
  // Whether the English catalogue knows this text (so it is a label, not a number).
  bool is_label(std::string_view english);

  // The catalogue of one language, read from the assets folder; false with `error`.
  static bool load_catalogue(const std::string& code, PoCatalog& out, std::string& error);

  // Tests: forget the loaded catalogues and the logged misses, back to English.
  void reset();

 private:
  const PoCatalog& english();

  PoCatalog english_;
  bool english_loaded_ = false;
  PoCatalog chosen_;
  int current_ = 1;
  uint64_t version_ = 1;
  std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace frontend
