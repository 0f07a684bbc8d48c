#pragma once
// The animation module of a world (a world service): advances every enabled Animator and
// Animation on an active object once per frame, after the Updates, delayed calls and
// sequences, so LateUpdate sees this frame's states.
#include <cstddef>
#include <vector>

#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::anim {

class Animator;
class Animation;

class AnimSystem final : public System {
 public:
  explicit AnimSystem(World&) {
    animators_.reserve(64);
    animations_.reserve(64);
  }
  void add(Animator& a) { animators_.push_back(&a); }
  void add(Animation& a) { animations_.push_back(&a); }
  void remove(Animator& a);
  void remove(Animation& a);
  size_t animator_count() const { return animators_.size(); }

  void after_update(World& world) override;

 private:
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

}  // namespace engine::anim
