#pragma once
// Where the game's data files live: $RAVELIN_ASSETS when set, else the assets/ folder of
// the source tree the program was built from. Game code names files relative to it.
// Sounds made by the build (the spoken lines) live apart, in the sound folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

const std::string& asset_root();
// $RAVELIN_SOUNDS when set, else the sounds/ folder of the build the program came from.
// The clip library reads sound files relative to it.
const std::string& sound_root();
// The full path of an asset; the file need not exist.
std::string asset_path(std::string_view relative);
// Data files are read whole: past this size a file is refused rather than read.
constexpr size_t kMaxTextFileBytes = size_t{16} << 20;
// Reads a whole text file; throws std::runtime_error naming the path and the fault ("PATH:
// cannot be read: No such file or directory", "PATH: is not a file", "PATH: is larger
// than 16 MiB") when it cannot.
std::string read_text_file(const std::string& path, size_t max_bytes = kMaxTextFileBytes);

}  // namespace engine
