#include "engine/audio/clip_library.h"

#include "engine/audio/wav_file.h"
#include "engine/log.h"

namespace engine::audio {
namespace {

// Names come from scene data and the console: no absolute paths, no climbing out.
bool safe_relative(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ClipLibrary& ClipLibrary::instance() {
  static ClipLibrary library;
  return library;
}

void ClipLibrary::add(const ClipPtr& clip) {
  if (!clip) return;
  clips_.insert_or_assign(clip->name(), clip);
}

ClipPtr ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

ClipPtr ClipLibrary::get(std::string_view name) {
  if (ClipPtr c = find(name)) return c;
  if (!name.ends_with(".wav")) {
    log_error("audio: no clip named '", name, "'");
    return nullptr;
  }
  if (!safe_relative(name)) {
    log_error("audio: refusing sound path '", name, "' outside the sound folder");
    return nullptr;
  }
  // Named as it was asked for, so a later request finds it in the cache. A scene asks
  // for every line it might say; only those said hold their samples.
  ClipPtr loaded = load_wav_on_demand(root_ + "/" + std::string(name), std::string(name));
  if (loaded) clips_.emplace(std::string(name), loaded);
  return loaded;
}

}  // namespace engine::audio
