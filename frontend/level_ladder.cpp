/*
 * Splits a campaign-wide level number into a mission and a place inside it, clamping inputs first
 * so that raw stored values can be passed in.
 */
#include "frontend/level_ladder.h"

#include <algorithm>

#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"

namespace frontend::ladder {

int clamp_unlocked(int stored) { return std::clamp(stored, 1, kLevels); }

int stored_unlocked() {
  const engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  return clamp_unlocked(store ? store->get_int(keys::levels_unlocked, 1) : 1);
}

// One is subtracted because levels count from 1: 495 gives 494 / 495 = 0, and 496 gives 1.
int highest_open_mission(int levels_unlocked) { return (clamp_unlocked(levels_unlocked) - 1) / kLevelsInMission; }

// With 600 levels unlocked, mission 0 is capped at 495, mission 1 gives 105 and mission 2 comes
// out negative and becomes 0.
int highest_in_mission(int levels_unlocked, int mission) {
  return std::clamp(clamp_unlocked(levels_unlocked) - clamp_mission(mission) * kLevelsInMission, 0, kLevelsInMission);
}

int clamp_mission(int mission) { return std::clamp(mission, 0, kMissions - 1); }

}  // namespace frontend::ladder
