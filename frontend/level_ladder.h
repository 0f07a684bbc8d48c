#pragma once
// The campaign's ladder as the level screens see it: three missions of 495 levels, and
// "levels_unlocked" read from the profile and kept inside the ladder (a stored value
// beyond its 1,485 levels counts as the last level, one below 1 as the first).
namespace frontend::ladder {

inline constexpr int kLevelsInMission = 495;
inline constexpr int kMissions = 3;
inline constexpr int kLevels = kLevelsInMission * kMissions;

int clamp_unlocked(int stored);
// "levels_unlocked" from the current profile (1 without a profile or the key), clamped.
int stored_unlocked();
// The last mission whose first level is unlocked: (levels_unlocked − 1) / 495.
int highest_open_mission(int levels_unlocked);
// The highest unlocked level counted inside `mission` (1..495), 0 when none is.
int highest_in_mission(int levels_unlocked, int mission);
// The mission index kept inside 0..2.
int clamp_mission(int mission);

}  // namespace frontend::ladder
