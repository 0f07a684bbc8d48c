#pragma once
// Console commands for scripted runs to check the game's sounds:
//   audio backend        the output in use ("null" or "openal")
//   audio voices         how many voices play now
//   audio count CLIP     plays of CLIP (play and one-shot) in the record
//   audio log [N]        the last N record entries (all by default), oldest first:
//                        TIME KIND CLIP volume=V scale=S pitch=P PATH [muted] [loop]
//   audio clear          empties the record
// The record exists only with the null output; asking for it otherwise is an error.
namespace engine::console {
class Console;
}

namespace engine::audio {

void add_audio_commands(console::Console& console);

}  // namespace engine::audio
