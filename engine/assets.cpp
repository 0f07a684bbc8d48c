/*
 * Finds the folders that data and sound files are read from, and loads whole text files under a
 * size limit. Each root is worked out on first use from an environment variable or else a folder
 * fixed at build time, then kept for the rest of the run. Asset paths are built on the asset root.
 * Loading reports the failures it detects by throwing.
 */
#include "engine/assets.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#ifndef RAVELIN_ASSET_DIR
#define RAVELIN_ASSET_DIR "assets"
#endif
#ifndef RAVELIN_SOUND_DIR
#define RAVELIN_SOUND_DIR "sounds"
#endif

namespace engine {

namespace {
// A variable set to nothing counts as unset. Trailing slashes go, so "/data//" becomes "/data",
// but a lone "/" survives.
std::string folder_from(const char* variable, const char* built_in) {
  const char* env = std::getenv(variable);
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

std::string read_text_file(const std::string& path, size_t max_bytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status))
    throw std::runtime_error(path + ": cannot be read: " + (ec ? ec.message() : "no such file"));
  if (!std::filesystem::is_regular_file(status)) throw std::runtime_error(path + ": is not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read: " + std::strerror(errno));
  // In pieces up to one byte past the limit: a file that grows (or never ends) is not slurped.
  std::string text;
  char piece[64 * 1024];
  // The <= allows one more read at exactly the limit: a 16 MiB file fills 256 pieces, the next
  // read finds its end and it passes.
  while (in && text.size() <= max_bytes) {
    in.read(piece, sizeof piece);
    text.append(piece, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw std::runtime_error(path + ": error while reading");
  if (text.size() > max_bytes)
    throw std::runtime_error(path + ": is larger than " +
                             (max_bytes >= (1u << 20) ? std::to_string(max_bytes >> 20) + " MiB"
                                                      : std::to_string(max_bytes) + " bytes"));
  return text;
}

}  // namespace engine
