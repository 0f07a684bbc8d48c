/*
 * Registered scenes sit in one vector whose positions double as build indices, so a scene can be
 * looked up by a linear name search or by direct indexing.
 */
#include "engine/scene.h"

namespace engine {

void SceneRegistry::add(std::string name, SceneBuilder build) {
  for (auto& s : scenes_)
    if (s.name == name) {
      // Re-registering a name swaps only the builder, so the scene keeps its build index.
      s.build = std::move(build);
      return;
    }
  int index = static_cast<int>(scenes_.size());
  scenes_.push_back({std::move(name), index, std::move(build)});
}

const SceneInfo* SceneRegistry::find(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneInfo* SceneRegistry::find(int build_index) const {
  if (build_index < 0 || build_index >= static_cast<int>(scenes_.size())) return nullptr;
  return &scenes_[build_index];
}

}  // namespace engine
