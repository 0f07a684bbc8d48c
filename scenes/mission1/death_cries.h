#pragma once
// The death cries a soldier's EnemyDeathSystem chooses from, by side: the enemies' in
// British voices, the companions' in American ones (assets/voice/death_cries.json).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "scenes/mission1/soldier_templates.h"

namespace scenes::mission1 {

// The voice lines of a role's cries; every one starts with "death_cry_" or
// "companion_death_cry_", which is how a record of the sounds played tells them apart.
const std::vector<const char*>& death_cry_lines(SoldierRole role);
// Their clips, looked up once by the caller; a missing file is left out.
std::vector<engine::audio::ClipPtr> death_cry_clips(SoldierRole role);

}  // namespace scenes::mission1
