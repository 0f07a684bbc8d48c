// The weapon stats file (assets/weapons.json).
// A bad file must throw std::runtime_error naming the file; anything else that escapes is a fault.
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fps/weapons/weapon_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const fps::WeaponCatalog catalog = fps::parse_weapon_catalog(fuzz::text(data, size), "fuzz.json");
    for (int slot : catalog.weapon_order) FUZZ_CHECK(slot >= 0 && slot < static_cast<int>(catalog.weapons.size()));
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
