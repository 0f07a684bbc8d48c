#pragma once
// Runs the timed sequences of one world.
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class World;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineId start(Behaviour& owner, Routine routine, std::string_view name, RoutineId parent = {});
  void stop(RoutineId id);
  void stop_named(Behaviour& owner, std::string_view name);
  void stop_all(Behaviour& owner);
  bool alive(RoutineId id) const;
  size_t count() const { return live_; }
  bool any_running() const { return running_ > 0; }
  // The owner is going away: sequences still on the stack must not touch it when they end.
  void forget_owner(Behaviour& owner);

  // Frame passes.
  void run_update_pass();       // next-frame, time, async, predicate waits
  void run_end_of_frame_pass();

  // Called by the awaitables.
  void set_wait(RoutineId id, WaitSpec spec);
  bool await_child(RoutineId parent, Routine::Handle child);  // true: the parent suspends

 private:
  struct Slot {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::string name;
    WaitSpec wait;
    double until = 0;
    uint64_t frame = 0;  // frame in which the wait began
    RoutineId parent, child;
    uint32_t generation = 0;
    bool in_use = false;
    bool running = false;
    bool stop_requested = false;
  };
  Slot* slot(RoutineId id);
  const Slot* slot(RoutineId id) const;
  RoutineId start_handle(Behaviour& owner, Routine::Handle h, std::string_view name, RoutineId parent);
  void resume(RoutineId id);
  void finish(RoutineId id, bool stopped);
  bool ready(const Slot& s) const;

  World& world_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<RoutineId> eof_ready_;
  size_t live_ = 0;
  int running_ = 0;
};

}  // namespace engine
