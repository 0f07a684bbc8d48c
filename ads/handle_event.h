#pragma once
// A program-wide event whose subscribers are behaviours held by handle: a subscriber that
// was destroyed without unsubscribing is skipped, never called.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace ads {

class HandleEvent {
 public:
  uint64_t subscribe(engine::Behaviour& owner, std::function<void()> handler) {
    subscribers_.push_back({next_++, engine::BehaviourRef(&owner), std::move(handler)});
    return subscribers_.back().token;
  }
  void unsubscribe(uint64_t token) {
    std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
  }
  bool has_subscribers() const {
    for (const Subscriber& s : subscribers_)
      if (s.owner.get()) return true;
    return false;
  }
  // Returns how many subscribers it reached.
  int raise() {
    const std::vector<Subscriber> now = subscribers_;  // a handler may unsubscribe
    int reached = 0;
    for (const Subscriber& s : now)
      if (s.owner.get()) {
        s.handler();
        ++reached;
      }
    std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner.get(); });
    return reached;
  }
  void clear() { subscribers_.clear(); }

 private:
  struct Subscriber {
    uint64_t token;
    engine::BehaviourRef owner;
    std::function<void()> handler;
  };
  std::vector<Subscriber> subscribers_;
  uint64_t next_ = 1;
};

}  // namespace ads
