#pragma once
// Where the game's data files live: $RAVELIN_ASSETS when set, else the assets/ folder of
// the source tree the program was built from. Game code names files relative to it.
// Sounds made by the build (the spoken lines) live apart, in the sound folder.
#include <string>
#include <string_view>

namespace engine {

const std::string& asset_root();
// $RAVELIN_SOUNDS when set, else the sounds/ folder of the build the program came from.
// The clip library reads sound files relative to it.
const std::string& sound_root();
// The full path of an asset; the file need not exist.
std::string asset_path(std::string_view relative);
// Reads a whole text file; throws std::runtime_error ("PATH: cannot be read") when it cannot.
std::string read_text_file(const std::string& path);

}  // namespace engine
