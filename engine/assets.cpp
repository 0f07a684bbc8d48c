#include "engine/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef RAVELIN_ASSET_DIR
#define RAVELIN_ASSET_DIR "assets"
#endif

namespace engine {

const std::string& asset_root() {
  static const std::string root = [] {
    const char* env = std::getenv("RAVELIN_ASSETS");
    std::string r = (env && *env) ? env : RAVELIN_ASSET_DIR;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
  }();
  return root;
}

std::string asset_path(std::string_view relative) {
  std::string p = asset_root();
  p += '/';
  p += relative;
  return p;
}

std::string read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": error while reading");
  return text.str();
}

}  // namespace engine
