#pragma once
// The first scene of every run: the game's title, the consent question on a fresh
// profile, and the timed loading bar in front of the main menu (frontend/preloadingscene).
#include "frontend/first_run_defaults.h"

namespace engine {
class World;
}
namespace engine::prefs {
class ProfileStore;
}

namespace scenes {

// What every start does first (frontend::start_up): the first-run defaults, the stored
// audio settings and the language. The autoplay starts the same way.
void write_start_up_defaults(engine::prefs::ProfileStore& store, const keys::BootSeed& seed = {});

void build_boot(engine::World& world);

}  // namespace scenes
