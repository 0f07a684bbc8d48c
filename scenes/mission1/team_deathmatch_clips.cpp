/*
 * Looks up two voice clips by their line names and stores them on the wave spawner, replacing
 * whatever its two fields held before.
 */
#include "scenes/mission1/team_deathmatch_clips.h"

#include "engine/audio/clip_library.h"
#include "hud/voice_lines.h"
#include "mission/enemy_wave_system.h"

namespace scenes::mission1 {

void load_team_deathmatch_clips(EnemyWaveSystem& spawner) {
  auto& library = engine::audio::ClipLibrary::instance();
  spawner.DeadSound = library.get(voice_clip_name(kTdmDeadLine));
  spawner.FirstPoint = library.get(voice_clip_name(kTdmFirstPointLine));
}

}  // namespace scenes::mission1
