/*
 * Takes its object out from under its parent at start.
 */
#include "mission/disbale_parent.h"

#include "engine/game_object.h"

void disbale_parent::start() { game_object().set_parent(nullptr, true); }
