#pragma once
// A level button of the level pages: the level inside the current mission it starts
// (1..495) and the text showing its number. The main menu's LevelButtonPressed reads it.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class LevelUnlockedHandler : public engine::Behaviour {
 public:
  int MyLevel = 0;
  engine::Ref<engine::ui::Text> MyText;

  static void reflect(engine::Reflect<LevelUnlockedHandler>& r);
};
