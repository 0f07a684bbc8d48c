#pragma once
// The scene registry, and the operation that tracks an asynchronous scene load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

struct SceneInfo {
  std::string name;
  int build_index = 0;
  SceneBuilder build;
};

class SceneRegistry {
 public:
  // Build indices follow the order of registration.
  void add(std::string name, SceneBuilder build);
  const SceneInfo* find(std::string_view name) const;
  const SceneInfo* find(int build_index) const;
  const std::vector<SceneInfo>& all() const { return scenes_; }

 private:
  std::vector<SceneInfo> scenes_;
};

// Progress runs in [0, 0.9] while the scene is built and holds at exactly 0.9 while
// activation is held back; the scene activates on a later frame once allowed.
class SceneLoad final : public AsyncOperation {
 public:
  bool is_done() const override { return done_; }
  float progress() const override { return progress_; }
  bool allow_scene_activation = true;
  const std::string& scene_name() const { return name_; }

 private:
  friend class World;
  std::string name_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool built_ = false;
  uint64_t built_frame_ = 0;
};

}  // namespace engine
