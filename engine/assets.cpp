/*
 * Resolves the asset and sound folders and reads text files whole. Each root is worked out once,
 * on first use, so later changes to the environment have no effect.
 */
#include "engine/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef RAVELIN_ASSET_DIR
#define RAVELIN_ASSET_DIR "assets"
#endif
#ifndef RAVELIN_SOUND_DIR
#define RAVELIN_SOUND_DIR "sounds"
#endif

namespace engine {

namespace {
std::string folder_from(const char* variable, const char* built_in) {
  const char* env = std::getenv(variable);
  // An empty variable counts as unset. Trailing slashes are then dropped, but a lone "/" stays:
  // "/data//" becomes "/data".
  std::string r = (env && *env) ? env : built_in;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return r;
}
}  // namespace

const std::string& asset_root() {
  static const std::string root = folder_from("RAVELIN_ASSETS", RAVELIN_ASSET_DIR);
  return root;
}

const std::string& sound_root() {
  static const std::string root = folder_from("RAVELIN_SOUNDS", RAVELIN_SOUND_DIR);
  return root;
}

std::string asset_path(std::string_view relative) {
  std::string p = asset_root();
  p += '/';
  p += relative;
  return p;
}

std::string read_text_file(const std::string& path) {
  // Binary mode keeps line endings exactly as stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": error while reading");
  return text.str();
}

}  // namespace engine
