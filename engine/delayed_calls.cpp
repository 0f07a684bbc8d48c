/*
 * Keeps a list of pending method calls and fires the due ones from run. Targets are held by id and
 * looked up again before each call, so a behaviour that has gone just loses its entries.
 * Cancelling and finishing only mark an entry dead; run erases the marked ones after its loop,
 * which keeps its indices valid while called methods schedule or cancel.
 */
#include "engine/delayed_calls.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

void DelayedCalls::schedule(Behaviour& target, std::string_view method, float delay, float period, bool repeating) {
  const MethodInfo* m = target.class_info().find_method(method);
  if (!m) {
    log_error("Trying to invoke method ", target.class_info().name(), ".", method,
              " which is not registered on ", object_path(&target.game_object()));
    return;
  }
  if (repeating && period <= 0.00001f) {
    log_error("Invoke repeat rate of ", target.class_info().name(), ".", method, " has to be larger than 0.00001");
    return;
  }
  const Time& t = world_.time();
  // The current frame is stored so the call waits for a later one, even with no delay. A delay of
  // -1 at time 10 is due at 10, but fires in the next frame at the earliest.
  entries_.push_back({target.id(), m, t.time + std::max(0.0f, delay), period, t.frame_count, repeating, false});
}

void DelayedCalls::cancel(const Behaviour& target) {
  for (auto& e : entries_)
    if (e.target == target.id()) e.dead = true;
}

void DelayedCalls::cancel(const Behaviour& target, std::string_view method) {
  for (auto& e : entries_)
    if (e.target == target.id() && e.method->name == method) e.dead = true;
}

bool DelayedCalls::pending(const Behaviour& target) const {
  for (const auto& e : entries_)
    if (!e.dead && e.target == target.id()) return true;
  return false;
}

bool DelayedCalls::pending(const Behaviour& target, std::string_view method) const {
  for (const auto& e : entries_)
    if (!e.dead && e.target == target.id() && e.method->name == method) return true;
  return false;
}

void DelayedCalls::run() {
  const Time& t = world_.time();
  if (t.time_scale == 0.0f || entries_.empty()) return;
  bool any_dead = false;
  // Index loop over the entries present now: a call may schedule more.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead) {
      any_dead = true;
      continue;
    }
    Behaviour* b = world_.resolve_behaviour(e.target);
    if (!b) {
      e.dead = any_dead = true;
      continue;
    }
    // The slack lets a call fire when rounding leaves the clock just short of its due time.
    if (e.frame >= t.frame_count || t.time + kTimeSlack < e.due) continue;
    const MethodInfo* m = e.method;
    // The entry is updated before the call, so a one-shot method already sees itself as not
    // pending. Adding the period to due, not to the current time, keeps the rhythm: due 2.0 with
    // period 0.5 becomes 2.5 even if run came late.
    if (e.repeating)
      e.due += e.period;
    else
      e.dead = any_dead = true;
    bool ok = true;
    m->invoke(*b, Value(), ok);  // may push_back: `e` is not used after this
  }
  if (any_dead) std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine
