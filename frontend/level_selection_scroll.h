#pragma once
// Scrolls a level list so the highest unlocked level sits on a marker: one frame after
// each showing it measures, along the list's axis, how far the level's object is from
// `Com1` and moves `panel` that far (left for a horizontal list, up for a vertical one)
// in `frames` equal steps, one a frame. Positions are the interface's (an element's pivot
// in canvas units, docs/ui.md), so it moves by what is drawn. A drag (StartDrag) stops
// it; hidden, the panel goes back where it was.
//
// The levels come from the parent's level_selection_locking. A "levels_unlocked" above
// 495 scrolls to level 1; one beyond the list's end to its last element; an empty list
// or a missing marker or panel scrolls nothing.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "frontend/level_selection_locking.h"

class LevelSelectionScroll : public engine::Behaviour {
 public:
  selectType Scroll_Type = selectType::HORIZONTAL;
  float frames = 20;
  engine::ObjectRef Com1;
  engine::ObjectRef panel;
  engine::Vec3 OriginalPos_PanelObj{0.0f};
  std::vector<engine::ObjectRef> Levels_Unlocked;
  int UnLocked_Level = 0;
  bool start = false;
  float distance = 0;
  engine::Vec3 InitalPos{0.0f};
  engine::Vec3 DestPos{0.0f};
  float time_Fac = 0.1f;

  void on_enable() override;
  void update() override;
  void on_disable() override;
  void StartDrag();

  static void reflect(engine::Reflect<LevelSelectionScroll>& r);

 private:
  engine::Routine begin();
  void measure();
  bool placed_ = false;  // OriginalPos_PanelObj holds the panel's place to go back to
};
