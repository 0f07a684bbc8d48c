/*
 * Runs the release callback after a frame that loaded a scene, or once kInterval has passed since
 * the last run.
 */
#include "app/heap_keeper.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {
namespace {

void release_free_pages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

HeapKeeper::HeapKeeper(std::function<void()> release)
    : release_(release ? std::move(release) : std::function<void()>(release_free_pages)) {}

void HeapKeeper::after_frame(bool scene_loaded, Clock::time_point now) {
  // The first call only starts the interval, unless it loaded a scene.
  if (!last_) last_ = now;
  if (!scene_loaded && now - *last_ < kInterval) return;
  release_();
  last_ = now;
}

}  // namespace app
