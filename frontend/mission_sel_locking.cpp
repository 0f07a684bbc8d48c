/*
 * Reads the stored progress each time the tiles are enabled and switches each mission's open face
 * and lock to opposite states.
 */
#include "frontend/mission_sel_locking.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "frontend/level_ladder.h"

const int mission_sel_locking::levels_in_mission = frontend::ladder::kLevelsInMission;

void mission_sel_locking::on_enable() {
  levels_unlocked = frontend::ladder::stored_unlocked();
  // With 496 levels unlocked, (496 - 1) / 495 gives 1, so missions 0 and 1 are open.
  const int open = frontend::ladder::highest_open_mission(levels_unlocked);
  auto set = [](const std::vector<engine::ObjectRef>& list, int k, bool on) {
    // A short list or an empty reference is passed over.
    if (k < static_cast<int>(list.size()))
      if (engine::GameObject* o = list[static_cast<size_t>(k)].get()) o->set_active(on);
  };
  for (int k = 0; k < frontend::ladder::kMissions; ++k) {
    set(mission_unlocked, k, k <= open);
    set(mission_locked, k, k > open);
  }
}

void mission_sel_locking::reflect(engine::Reflect<mission_sel_locking>& r) {
  r.name("mission_sel_locking");
  r.field("levels_unlocked", &mission_sel_locking::levels_unlocked);
  r.field("mission_locked", &mission_sel_locking::mission_locked);
  r.field("mission_unlocked", &mission_sel_locking::mission_unlocked);
}
