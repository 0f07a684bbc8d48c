#pragma once
// The interface's sounds and music. Button sounds and the two music loops are made in
// code (the same samples on every run) and kept in the clip library as "ui/<name>" and
// "music/<name>"; the spoken cues are voice lines the build speaks from
// assets/voice/interface.json into "voice/ui_<name>.wav".
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace frontend {

inline constexpr int kInterfaceRate = 22050;

// Made in code: "click", "back", "buy", "upgrade", "equip", "lock", "play".
const std::vector<std::string_view>& tone_clip_names();
// Spoken: "medic", "air_strike", "open_fire", "mission_accomplished", "under_heavy_fire",
// "player_killed_1", "player_killed_2".
const std::vector<std::string_view>& spoken_clip_names();
// Either kind by name; null (logged once by the clip library) when it cannot be had.
engine::audio::ClipPtr interface_clip(std::string_view name);

// The two loops: "menu" (the main menu) and "mission" (in a mission).
engine::audio::ClipPtr music_loop(std::string_view name);

// The synthesis itself, for tests: a new clip each call; null for an unknown name.
engine::audio::ClipPtr make_tone_clip(std::string_view name);
engine::audio::ClipPtr make_music_loop(std::string_view name);

}  // namespace frontend
