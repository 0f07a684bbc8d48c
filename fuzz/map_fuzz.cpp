// The mission map (assets/maps/*.json): palette, prefabs, walls, houses, repeats.
// A bad file must throw std::runtime_error naming the file; anything else that escapes is a fault.
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "scenes/mission1/map_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const auto map = scenes::mission1::parse_map(fuzz::text(data, size), "fuzz.json");
    for (const auto& env : map.environments)
      for (const auto& part : env.parts) (void)scenes::mission1::part_contains(part, engine::Vec3(0.0f), 0.5f);
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
