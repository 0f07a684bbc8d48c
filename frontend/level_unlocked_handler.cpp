/*
 * Registers the button's level number and its text with reflection by name; it does no per-frame
 * work.
 */
#include "frontend/level_unlocked_handler.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"

void LevelUnlockedHandler::reflect(engine::Reflect<LevelUnlockedHandler>& r) {
  r.name("LevelUnlockedHandler");
  r.field("MyLevel", &LevelUnlockedHandler::MyLevel);
  r.field("MyText", &LevelUnlockedHandler::MyText);
}
