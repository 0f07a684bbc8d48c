#pragma once
// The mission tiles' locks: mission k is open once its first level is unlocked, i.e.
// while k ≤ ("levels_unlocked" − 1) / 495. On every showing each tile shows its open face
// (`mission_unlocked`) or its lock (`mission_locked`); the first three entries are used,
// fewer are fine. Showing the tiles plays no sound: only a press does.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

class mission_sel_locking : public engine::Behaviour {
 public:
  static const int levels_in_mission;  // 495, the ladder's (frontend/level_ladder.h)
  int levels_unlocked = 1;
  std::vector<engine::ObjectRef> mission_locked, mission_unlocked;

  void on_enable() override;

  static void reflect(engine::Reflect<mission_sel_locking>& r);
};
