// The soldiers' roles (assets/soldiers.json).
// A bad file must throw std::runtime_error naming the file; anything else that escapes is a fault.
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "scenes/mission1/soldier_templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const auto configs = scenes::mission1::parse_soldier_configs(fuzz::text(data, size), "fuzz.json");
    for (const auto& role : configs.roles) (void)role.brain.voice_lines();
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
