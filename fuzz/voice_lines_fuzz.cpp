// A voice-line file (assets/voice/*.json): all of it is taken or none of it.
#include "fuzz/fuzz_support.h"
#include "hud/voice_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  VoiceLines table;
  std::string error;
  const bool ok = table.add_file(fuzz::text(data, size), "fuzz.json", error);
  FUZZ_CHECK(ok == error.empty());
  if (!ok) {
    FUZZ_CHECK(table.size() == 0);
    return 0;
  }
  for (const auto& [name, line] : table.lines()) {
    FUZZ_CHECK(valid_voice_line_name(name));
    FUZZ_CHECK(!line.text.empty());
    FUZZ_CHECK(table.find_clip(voice_clip_name(name)) == &line);
  }
  // The same file again clashes with itself, and leaves the table as it was.
  const size_t before = table.size();
  if (before > 0) {
    FUZZ_CHECK(!table.add_file(fuzz::text(data, size), "again.json", error));
    FUZZ_CHECK(table.size() == before);
  }
  return 0;
}
