#pragma once
// The wave system's match voice in team deathmatch: the death line (`DeadSound`, every
// death on either side) and the first kill's line (`FirstPoint`), spoken at build time
// from assets/voice/team_deathmatch.json like the announcer's lines.
class EnemyWaveSystem;

namespace scenes::mission1 {

inline constexpr const char* kTdmDeadLine = "tdm_dead";
inline constexpr const char* kTdmFirstPointLine = "tdm_first_point";

// Sets both clips from the clip library; a line that cannot be loaded is logged by the
// library and leaves its field empty (the spawner then plays nothing for it).
void load_team_deathmatch_clips(EnemyWaveSystem& spawner);

}  // namespace scenes::mission1
