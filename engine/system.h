#pragma once
// Engine modules (physics, navigation, audio, rendering, interface) take part in the frame
// through these hooks, called in order of `order()` within each phase.
namespace engine {

class World;

class System {
 public:
  virtual ~System() = default;
  virtual int order() const { return 0; }
  virtual void begin_frame(World&) {}        // after the clocks advance, before Start/Update
  virtual void after_update(World&) {}       // after Updates, delayed calls and sequences
  virtual void after_late_update(World&) {}  // after LateUpdates and destruction
  virtual void render(World&) {}
  virtual void end_frame(World&) {}          // after the GUI pass and end-of-frame sequences
  virtual void scene_unloaded(World&) {}     // a load removed the old scene's objects; the new ones follow
  virtual void scene_activated(World&) {}    // a scene's objects exist and are awake
};

}  // namespace engine
