#pragma once
// Clips by name, for scene data and the console. Generated clips are added under their
// name; sound files are checked on first request, relative to the sound folder, and stay
// cached; their samples are read when first played.
#include <map>
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/audio/audio_clip.h"

namespace engine::audio {

class ClipLibrary {
 public:
  static ClipLibrary& instance();

  void set_root(std::string folder) { root_ = std::move(folder); }
  const std::string& root() const { return root_; }

  // Replaces a clip of the same name.
  void add(const ClipPtr& clip);
  // A clip added or loaded before, else "<root>/<name>" loaded when the name ends in
  // ".wav" and stays inside the root. Null (logged) when neither works.
  ClipPtr get(std::string_view name);
  ClipPtr find(std::string_view name) const;  // never loads
  void clear() { clips_.clear(); }

 private:
  std::string root_ = sound_root();
  std::map<std::string, ClipPtr, std::less<>> clips_;
};

}  // namespace engine::audio
