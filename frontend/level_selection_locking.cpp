/*
 * Registers the two level lists by name and does nothing else with them; LevelSelectionScroll
 * copies the open list from its parent's instance.
 */
#include "frontend/level_selection_locking.h"

#include "engine/reflect.h"

void level_selection_locking::reflect(engine::Reflect<level_selection_locking>& r) {
  r.name("level_selection_locking");
  r.field("unlocked_levels", &level_selection_locking::unlocked_levels);
  r.field("locked_levels", &level_selection_locking::locked_levels);
}
