#include "scenes/boot.h"

#include "engine/world.h"

namespace scenes {

// The boot scene holds a single root until the front end's start-up flow lives in it.
void build_boot(engine::World& world) { world.create_object("Boot"); }

}  // namespace scenes
