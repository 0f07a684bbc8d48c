/*
 * Forwards a behaviour's calls to the services of its world and to its owning object. Routines go
 * to the routine scheduler and named calls to the delayed call queue, both with this behaviour
 * passed along as the owner. All of it goes through object_, so nothing here may be called before
 * that is set.
 */
#include "engine/behaviour.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

Transform& Behaviour::transform() const { return object_->transform(); }
World& Behaviour::world() const { return object_->world(); }

// The flag changes at once, but while a batch is open the owning object is only queued and the
// refresh is left for later.
void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World& w = world();
  if (w.batch_depth_ > 0)
    w.batch_pending_.push_back(ObjectRef(object_));
  else
    w.refresh_behaviour(*this);
}

RoutineId Behaviour::start_routine(Routine routine, std::string_view name) {
  return world().routines().start(*this, std::move(routine), name);
}

void Behaviour::stop_routine(std::string_view name) { world().routines().stop_named(*this, name); }
// Only an id in this behaviour's own list is stopped; others are ignored. It returns straight
// after the stop because the scheduler may change the list being looped over.
void Behaviour::stop_routine(RoutineId id) {
  for (const RoutineId& r : routines_)
    if (r == id) {
      world().routines().stop(id);
      return;
    }
}
void Behaviour::stop_all_routines() { world().routines().stop_all(*this); }
// Unlike stopping by id, this does not check that the routine belongs to this behaviour.
bool Behaviour::is_running(RoutineId id) const { return world().routines().alive(id); }

void Behaviour::invoke(std::string_view method, float delay) {
  world().delayed_calls().schedule(*this, method, delay, 0.0f, false);
}
void Behaviour::invoke_repeating(std::string_view method, float delay, float period) {
  world().delayed_calls().schedule(*this, method, delay, period, true);
}
void Behaviour::cancel_invoke() { world().delayed_calls().cancel(*this); }
void Behaviour::cancel_invoke(std::string_view method) { world().delayed_calls().cancel(*this, method); }
bool Behaviour::is_invoking() const { return world().delayed_calls().pending(*this); }
bool Behaviour::is_invoking(std::string_view method) const { return world().delayed_calls().pending(*this, method); }

bool Behaviour::send_message(std::string_view method, const Value& arg) {
  return object_->send_message(method, arg, SendMode::RequireReceiver);
}
bool Behaviour::send_message(std::string_view method, const Value& arg, SendMode mode) {
  return object_->send_message(method, arg, mode);
}

}  // namespace engine
