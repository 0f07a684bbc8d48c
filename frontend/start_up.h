#pragma once
// What every start does first, in the boot scene and in the autoplay alike: the profile's
// first-run defaults, then the shared audio settings and the language from the profile,
// so that every scene after it plays and reads as the player set them.
#include "frontend/first_run_defaults.h"

namespace engine::prefs {
class ProfileStore;
}

namespace frontend {

void start_up(engine::prefs::ProfileStore& store, const keys::BootSeed& seed = {});

}  // namespace frontend
