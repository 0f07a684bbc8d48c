/*
 * Clears its object's parent in start, keeping the world placement.
 */
#include "mission/remove_parent.h"

#include "engine/game_object.h"

void remove_parent::start() { game_object().set_parent(nullptr, true); }
