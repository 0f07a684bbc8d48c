#pragma once
// The spoken lines of the game by name, with what each one says (the subtitle). They come
// from assets/voice/*.json, the same files the build speaks into
// <sounds>/voice/<name>.wav (tools/make-voice-lines).
#include <map>
#include <string>
#include <string_view>

struct VoiceLine {
  std::string name;
  std::string text;
  std::string file;  // the data file it came from, for messages
};

class VoiceLines {
 public:
  // Every assets/voice/*.json, read on first use; its faults are in load_error(), not logged.
  static const VoiceLines& shared();
  // Every *.json of a folder, in name order. A bad file is logged as an error naming it
  // and what is wrong, and left out whole; a missing or empty folder gives an empty table.
  // The first such fault stays in load_error().
  static VoiceLines load_folder(const std::string& folder);
  // "FILE: what is wrong" for the first file that did not read; empty when all did.
  const std::string& load_error() const { return error_; }

  // Adds the lines of one file. Nothing is added when anything in it is wrong: then
  // `error` says what (with the line's name or index) and the result is false.
  bool add_file(std::string_view json_text, const std::string& file, std::string& error);

  const VoiceLine* find(std::string_view name) const;
  // By the clip library name of its sound, "voice/<name>.wav".
  const VoiceLine* find_clip(std::string_view clip_name) const;
  size_t size() const { return lines_.size(); }
  const std::map<std::string, VoiceLine, std::less<>>& lines() const { return lines_; }

 private:
  static VoiceLines read_folder(const std::string& folder, bool log);

  std::map<std::string, VoiceLine, std::less<>> lines_;
  std::string error_;
};

// a-z, 0-9 and _, at least one character.
bool valid_voice_line_name(std::string_view name);
// "voice/<name>.wav": how the clip library names the line's sound.
std::string voice_clip_name(std::string_view line_name);

