/*
 * Holds the current language and answers text lookups for the whole game through one shared
 * instance. `set_language` swaps in a catalogue and raises the version, and `tr` tries that
 * catalogue, then the English one, then returns the text it was given. English is loaded lazily by
 * the first lookup that needs it.
 */
#include "frontend/localization.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"

namespace frontend {

Localization& Localization::instance() {
  static Localization l;
  return l;
}

const std::vector<Language>& Localization::languages() {
  // The order matters as well as the index: the main menu pairs its language marks with this list
  // by position.
  static const std::vector<Language> list{
      {1, "en", "English"}, {2, "es", "Español"}, {3, "fr", "Français"}, {4, "de", "Deutsch"}};
  return list;
}

const Language* Localization::language(int index) {
  for (const Language& l : languages())
    if (l.index == index) return &l;
  return nullptr;
}

bool Localization::load_catalogue(const std::string& code, PoCatalog& out, std::string& error) {
  const std::string path = engine::asset_path("lang/" + code + ".po");
  std::error_code ec;
  // On some platforms a directory opens as a stream and only fails when read, so it is refused
  // here with a clear message.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    error = path + ": is not a file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!parse_po(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

const PoCatalog& Localization::english() {
  if (!english_loaded_) {
    // Set before the read, so a failed catalogue is logged once and not tried again on each
    // lookup.
    english_loaded_ = true;
    std::string error;
    if (!load_catalogue("en", english_, error)) engine::log_error("languages: ", error);
  }
  return english_;
}

void Localization::set_language(int index) {
  const Language* lang = language(index);
  if (!lang) {
    engine::log_warning("languages: no language ", index, "; English is used");
    lang = language(1);
  }
  // The version starts at 1, so the first call goes through even for English; after that, choosing
  // the current language again changes nothing.
  if (lang->index == current_ && version_ > 1) return;
  PoCatalog loaded;
  std::string error;
  if (lang->index != 1 && !load_catalogue(lang->code, loaded, error)) {
    engine::log_error("languages: ", error, "; English is used");
    lang = language(1);
  }
  // For English this is an empty catalogue, which `tr` does not consult while current_ is 1.
  chosen_ = std::move(loaded);
  current_ = lang->index;
  ++version_;
  engine::log_info("languages: ", lang->name);
}

void Localization::use_stored_language() {
  const auto* store = engine::prefs::ProfileStore::current();
  set_language(store ? store->get_int(keys::language_selected, 1) : 1);
}

bool Localization::is_label(std::string_view text) {
  return english().entries.find(text) != english().entries.end();
}

std::string Localization::tr(std::string_view text) {
  if (current_ != 1) {
    auto it = chosen_.entries.find(text);
    // An empty translation counts as missing, like an absent entry.
    if (it != chosen_.entries.end() && !it->second.empty()) return it->second;
    // The key joins language and text, such as "3:LEVEL", so a miss is logged once per language.
    const std::string tag = std::to_string(current_) + ":" + std::string(text);
    if (missing_logged_.insert(tag).second)
      engine::log_warning("languages: \"", text, "\" has no ", language(current_)->code, " text; English is shown");
  }
  // english() must run before english_.end() is taken, since it may fill the map.
  auto it = english().entries.find(text);
  return it != english_.entries.end() && !it->second.empty() ? it->second : std::string(text);
}

void Localization::reset() {
  english_ = {};
  english_loaded_ = false;
  chosen_ = {};
  current_ = 1;
  // Raised, not set back to 1, so texts drawn earlier see that they are stale.
  ++version_;
  missing_logged_.clear();
}

}  // namespace frontend
