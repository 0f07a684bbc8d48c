/*
 * Each headless frame is exactly one step of the world.
 */
#include "app/headless_driver.h"

#include "engine/world.h"

namespace app {

void HeadlessDriver::run_frame() { world_.step(); }

}  // namespace app
