// The armory's prices (assets/armory.json).
// A bad file must throw std::runtime_error naming the file; a file that loads must keep
// the promises the armory relies on.
#include <stdexcept>
#include <string>

#include "frontend/armory_data.h"
#include "frontend/profile_keys.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  try {
    const frontend::ArmoryData armory = frontend::parse_armory_data(fuzz::text(data, size), "fuzz.json");
    FUZZ_CHECK(armory.count() >= 1);
    for (int n = 1; n <= armory.count(); ++n) {
      const frontend::ArmoryWeapon* w = armory.weapon(n);
      FUZZ_CHECK(w != nullptr && !w->name.empty() && w->price >= 0 && w->videos >= 0);
      for (const char* word : {keys::stat_clipsize, keys::stat_damage, keys::stat_stability}) {
        const frontend::StatSteps* s = w->stat(word);
        FUZZ_CHECK(s != nullptr);
        FUZZ_CHECK(0 <= s->initial && s->initial <= s->final);
        FUZZ_CHECK(s->prices.size() == static_cast<size_t>(s->final) + 1);
        for (int p : s->prices) FUZZ_CHECK(p >= 0);
      }
    }
    FUZZ_CHECK(armory.weapon(0) == nullptr && armory.weapon(armory.count() + 1) == nullptr);
  } catch (const std::runtime_error& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json", 0) == 0);
  }
  return 0;
}
