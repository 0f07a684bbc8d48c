#pragma once
// The first-run defaults the boot scene writes on every start, before anything else reads
// the profile: write-if-absent, in a fixed order (docs/profile.md).
namespace engine::prefs {
class ProfileStore;
}

namespace keys {

struct BootSeed {
  int coins = 10;                       // "total_coins" on a fresh profile
  bool can_show_direct_rate_us = false; // "yes_no_rate_us": 1 when set, else -1
};

// Which defaults with a side effect were written this time.
struct FirstRunWrites {
  bool sound_value = false;  // the shared sound volume follows (0.5)
  bool music_value = false;  // the shared music volume follows (0.5)
};

FirstRunWrites write_first_run_defaults(engine::prefs::ProfileStore& store, const BootSeed& seed = {});

}  // namespace keys
