#pragma once
// A list of listeners an interface element calls (a button's click, a slider's change).
// Listeners may add or clear listeners while being called; changes apply to the next call.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void add_listener(Listener fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void remove_all_listeners() {
    listeners_.clear();
    ++generation_;
  }
  size_t listener_count() const { return listeners_.size(); }

  void invoke(Args... args) {
    // Index loop over the count at entry: listeners added meanwhile wait for the next call,
    // and a clear stops the remaining ones.
    const size_t n = listeners_.size();
    const unsigned gen = generation_;
    for (size_t i = 0; i < n && gen == generation_ && i < listeners_.size(); ++i) {
      Listener fn = listeners_[i];  // the listener may clear the list it lives in
      fn(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
  unsigned generation_ = 0;
};

}  // namespace engine::ui
