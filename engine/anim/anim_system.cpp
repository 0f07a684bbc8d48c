/*
 * Advances the registered animators, then the animations, once per update, skipping any not active
 * and enabled. Animations use delta_time, while an animator can choose unscaled time.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/world.h"

namespace engine::anim {

// Removing an entry that isn't listed does nothing.
void AnimSystem::remove(Animator& a) { std::erase(animators_, &a); }
void AnimSystem::remove(Animation& a) { std::erase(animations_, &a); }

void AnimSystem::after_update(World& world) {
  const Time& t = world.time();
  for (Animator* a : animators_)
    if (a->is_active_and_enabled())
      a->advance(a->update_mode == AnimatorUpdateMode::UnscaledTime ? t.unscaled_delta_time : t.delta_time);
  for (Animation* a : animations_)
    if (a->is_active_and_enabled()) a->advance(t.delta_time);
}

}  // namespace engine::anim
