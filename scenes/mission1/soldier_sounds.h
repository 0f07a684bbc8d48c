#pragma once
// The soldiers' footsteps, generated once per program and added to the clip library under
// their names ("soldier_step_dirt_1"), so the soldier data and the console can name them.
// Each is a boot coming down heel first, then the toe: two short filtered noise bursts
// over a low thump. On dirt the weight then grinds the grit under the sole (a spray of
// tiny crackles); on hard ground the heel clicks and nothing follows.
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace scenes::mission1 {

inline constexpr std::array<const char*, 7> kFootstepNames = {
    "soldier_step_dirt_1", "soldier_step_dirt_2", "soldier_step_dirt_3", "soldier_step_dirt_4",
    "soldier_step_hard_1", "soldier_step_hard_2", "soldier_step_hard_3"};

// Every footstep clip, in the order of kFootstepNames.
const std::vector<engine::audio::ClipPtr>& soldier_footsteps();
// The footstep clip of that name; null for a name not in kFootstepNames.
engine::audio::ClipPtr soldier_footstep(std::string_view name);
bool is_footstep_name(std::string_view name);

}  // namespace scenes::mission1
