// The level rule and its overrides (assets/levels.json), and the table they generate.
// A bad file must throw std::runtime_error naming the file; anything else that escapes is a fault.
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "mission/level_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const LevelTable table = parse_level_table(fuzz::text(data, size), "fuzz.json");
    for (int level = 1; level <= table.level_count(); ++level) (void)table.hostiles(level, true);
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
