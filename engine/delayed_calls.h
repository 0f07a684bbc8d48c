#pragma once
// Delayed calls: a behaviour's registered method by name after some seconds of game time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Behaviour;
struct MethodInfo;
class World;

class DelayedCalls {
 public:
  explicit DelayedCalls(World& world) : world_(world) {}
  void schedule(Behaviour& target, std::string_view method, float delay, float period, bool repeating);
  void cancel(const Behaviour& target);
  void cancel(const Behaviour& target, std::string_view method);
  bool pending(const Behaviour& target) const;
  bool pending(const Behaviour& target, std::string_view method) const;
  void run();  // once a frame; nothing fires while the time scale is 0

 private:
  struct Entry {
    SlotId target;
    const MethodInfo* method = nullptr;
    double due = 0;
    float period = 0;
    uint64_t frame = 0;
    bool repeating = false;
    bool dead = false;
  };
  World& world_;
  std::vector<Entry> entries_;
};

}  // namespace engine
