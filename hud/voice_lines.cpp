/*
 * Reads the voice-line files into a table keyed by line name, and converts between line names and
 * clip names. A folder is listed, sorted and read file by file through add_file, which checks a
 * whole file before it adds anything to the table. A fault costs only the file it is in, and the
 * first one is kept as the table's error. shared() builds the game's table once; the find methods
 * then only look things up.
 */
#include "hud/voice_lines.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/assets.h"
#include "engine/log.h"

#ifndef RAVELIN_SOUND_DIR
#define RAVELIN_SOUND_DIR "sounds"
#endif

namespace {

constexpr std::string_view kVoicePrefix = "voice/";
constexpr std::string_view kWavSuffix = ".wav";

}  // namespace

// The ranges are tested directly, so the locale has no say: "move_2" passes, "Move" and "move-2"
// do not.
bool valid_voice_line_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string voice_clip_name(std::string_view line_name) {
  std::string s(kVoicePrefix);
  s += line_name;
  s += kWavSuffix;
  return s;
}

bool VoiceLines::add_file(std::string_view json_text, const std::string& file, std::string& error) {
  if (json_text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "is empty";
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json_text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number beyond a double
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!doc.is_object() || !doc.contains("lines") || !doc["lines"].is_array()) {
    error = "expected an object with a \"lines\" list";
    return false;
  }
  // Lines wait here until the last one has passed. Any early return below therefore leaves lines_
  // untouched, which is what makes a file all or nothing.
  std::vector<VoiceLine> found;
  const auto& lines = doc["lines"];
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& entry = lines[i];
    std::string where = "lines[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      error = where + ": each line must be an object";
      return false;
    }
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || !valid_voice_line_name(name->get_ref<const std::string&>())) {
      error = where + ": \"name\" must be made of a-z, 0-9 and _";
      return false;
    }
    const std::string& n = name->get_ref<const std::string&>();
    auto text = entry.find("text");
    if (text == entry.end() || !text->is_string() || text->get_ref<const std::string&>().empty()) {
      error = "line '" + n + "': \"text\" must be the words it says";
      return false;
    }
    // This catches a name taken by an earlier file; the test on `found` below is still needed
    // because this file's own lines are not in the table yet.
    if (const VoiceLine* other = find(n)) {
      error = "line '" + n + "': the name is already used in " + other->file;
      return false;
    }
    auto same = [&](const VoiceLine& l) { return l.name == n; };
    if (std::any_of(found.begin(), found.end(), same)) {
      error = "line '" + n + "': the name is used twice";
      return false;
    }
    found.push_back({n, text->get<std::string>(), file});
  }
  for (auto& line : found) {
    // The key is a separate copy because moving the line into the map also moves its name away.
    std::string key = line.name;
    lines_.emplace(std::move(key), std::move(line));
  }
  return true;
}

VoiceLines VoiceLines::load_folder(const std::string& folder) { return read_folder(folder, true); }

VoiceLines VoiceLines::read_folder(const std::string& folder, bool log) {
  VoiceLines table;
  // Each fault is logged if asked for, but only the first is kept, so later ones never overwrite
  // it.
  auto problem = [&table, log](std::string what) {
    if (log) engine::log_error("voice lines: ", what);
    if (table.error_.empty()) table.error_ = std::move(what);
  };
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    problem(folder + ": no such folder");
    return table;
  }
  std::vector<std::filesystem::path> files;
  // The error-code forms are used so that a listing failure ends the loop instead of throwing.
  // Files found before the failure are still read.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());  // read_text_file refuses a non-file
  if (ec) problem(folder + ": cannot be listed: " + ec.message());
  else if (files.empty()) problem(folder + ": holds no voice files (*.json)");
  // Directory order is unspecified, and order decides which file wins a duplicated name. If a.json
  // and b.json both define "go", a.json is kept and b.json is rejected whole.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string error;
    // The try sits inside the loop so that a file that cannot be read does not stop the ones after
    // it.
    try {
      if (!table.add_file(engine::read_text_file(path.string()), path.string(), error))
        problem(path.string() + ": " + error);
    } catch (const std::exception& e) {
      problem(e.what());
    }
  }
  return table;
}

const VoiceLines& VoiceLines::shared() {
  // Quietly: the program's start-up check reports load_error() as its one message.
  static const VoiceLines table = read_folder(engine::asset_path("voice"), false);
  return table;
}

// The map's transparent comparison takes the view without building a string. The pointer stays
// good while the table lives, since adding lines does not move map entries.
const VoiceLine* VoiceLines::find(std::string_view name) const {
  auto it = lines_.find(name);
  return it == lines_.end() ? nullptr : &it->second;
}

const VoiceLine* VoiceLines::find_clip(std::string_view clip_name) const {
  // The prefix ends in "/" and the suffix starts with ".", so they cannot overlap and both cuts
  // stay in range. "voice/go.wav" looks up "go"; "voice/.wav" looks up an empty name, which
  // add_file never lets in.
  if (!clip_name.starts_with(kVoicePrefix) || !clip_name.ends_with(kWavSuffix)) return nullptr;
  clip_name.remove_prefix(kVoicePrefix.size());
  clip_name.remove_suffix(kWavSuffix.size());
  return find(clip_name);
}
