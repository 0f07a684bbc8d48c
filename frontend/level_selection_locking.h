#pragma once
// The level objects of a scrolling level list, held for its LevelSelectionScroll: one
// open and one locked object per level, index = level number (element 0 a placeholder).
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

// The axis a level list scrolls along.
enum class selectType { HORIZONTAL = 0, VERTICAL = 1 };

class level_selection_locking : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> unlocked_levels;
  std::vector<engine::ObjectRef> locked_levels;

  static void reflect(engine::Reflect<level_selection_locking>& r);
};
