#include "engine/routine.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/world.h"

namespace engine {

namespace routine_frames {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

struct FreeFrame {
  FreeFrame* next;
};

// One set of lists per thread: frames are made and ended on the thread that steps the
// world, and a frame given back on another thread simply joins that thread's list.
struct Pools {
  FreeFrame* heads[kClasses] = {};
  std::size_t count = 0;
  ~Pools() {
    for (FreeFrame*& head : heads)
      while (head) {
        FreeFrame* next = head->next;
        ::operator delete(head);
        head = next;
      }
  }
};

Pools& pools() {
  thread_local Pools p;
  return p;
}

std::size_t size_class(std::size_t size) { return (size + kGranule - 1) / kGranule; }

}  // namespace

void* allocate(std::size_t size) {
  const std::size_t c = size_class(size);
  if (!kPooling || c == 0 || c > kClasses) return ::operator new(size);
  Pools& p = pools();
  if (FreeFrame* f = p.heads[c - 1]) {
    p.heads[c - 1] = f->next;
    --p.count;
    return f;
  }
  return ::operator new(c * kGranule);
}

void release(void* frame, std::size_t size) noexcept {
  const std::size_t c = size_class(size);
  if (!kPooling || c == 0 || c > kClasses) {
    ::operator delete(frame);
    return;
  }
  Pools& p = pools();
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = p.heads[c - 1];
  p.heads[c - 1] = f;
  ++p.count;
}

std::size_t pooled_count() { return pools().count; }

}  // namespace routine_frames

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();  // never started
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  return parent.promise().scheduler->await_child(parent.promise().id, child);
}

void Wait::await_suspend(Routine::Handle h) { h.promise().scheduler->set_wait(h.promise().id, std::move(spec)); }

Wait wait_seconds(float seconds) { return Wait{{WaitKind::GameSeconds, seconds, nullptr, nullptr}}; }
Wait wait_real_seconds(float seconds) { return Wait{{WaitKind::RealSeconds, seconds, nullptr, nullptr}}; }
Wait next_frame() { return Wait{{WaitKind::NextFrame, 0, nullptr, nullptr}}; }
Wait end_of_frame() { return Wait{{WaitKind::EndOfFrame, 0, nullptr, nullptr}}; }
Wait wait_for(std::shared_ptr<AsyncOperation> op) { return Wait{{WaitKind::Async, 0, std::move(op), nullptr}}; }
Wait wait_until(std::function<bool()> predicate) {
  return Wait{{WaitKind::Predicate, 0, nullptr, std::move(predicate)}};
}

// ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_)
    if (s.in_use && s.handle) s.handle.destroy();
}

RoutineScheduler::Slot* RoutineScheduler::slot(RoutineId id) {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return (s.in_use && s.generation == id.generation) ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::slot(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->slot(id);
}

bool RoutineScheduler::alive(RoutineId id) const { return slot(id) != nullptr; }

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine, std::string_view name, RoutineId parent) {
  return start_handle(owner, routine.release(), name, parent);
}

RoutineId RoutineScheduler::start_handle(Behaviour& owner, Routine::Handle h, std::string_view name,
                                         RoutineId parent) {
  if (!h) return {};
  GameObject& obj = owner.game_object();
  if (!obj.active_in_hierarchy() || obj.destroy_pending()) {
    log_error("Coroutine '", name, "' couldn't be started because the game object '", obj.name(),
              "' is inactive");
    h.destroy();
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = &owner;
  s.name.assign(name);
  s.wait = {};
  s.parent = parent;
  s.child = {};
  s.in_use = true;
  s.running = false;
  s.stop_requested = false;
  RoutineId id{index, s.generation};
  h.promise().scheduler = this;
  h.promise().id = id;
  owner.routines_.push_back(id);
  ++live_;
  resume(id);
  return id;
}

bool RoutineScheduler::await_child(RoutineId parent, Routine::Handle child) {
  Slot* p = slot(parent);
  if (!p) {
    child.destroy();
    return true;
  }
  if (!p->owner) return true;  // the owner is gone: suspend and be cleaned up
  Behaviour& owner = *p->owner;
  std::string name = p->name;  // the child answers to its parent's name when stopping by name
  RoutineId cid = start_handle(owner, child, name, parent);
  p = slot(parent);
  if (!p) return true;
  if (p->stop_requested) return true;  // stopped while the child ran: suspend and be cleaned up
  if (!alive(cid)) return false;       // the child ended at once: carry on without waiting
  p->wait = {};
  p->wait.kind = WaitKind::Child;
  p->child = cid;
  p->frame = world_.time().frame_count;
  return true;
}

void RoutineScheduler::set_wait(RoutineId id, WaitSpec spec) {
  Slot* s = slot(id);
  if (!s) return;
  const Time& t = world_.time();
  s->frame = t.frame_count;
  if (spec.kind == WaitKind::GameSeconds) s->until = t.time + spec.seconds;
  if (spec.kind == WaitKind::RealSeconds) s->until = t.realtime_since_startup + spec.seconds;
  s->wait = std::move(spec);
}

void RoutineScheduler::resume(RoutineId id) {
  Slot* s = slot(id);
  if (!s || s->running) return;
  s->running = true;
  s->wait.kind = WaitKind::None;
  Routine::Handle h = s->handle;
  ++running_;
  h.resume();
  --running_;
  s = slot(id);  // the slot table may have grown while the body ran
  if (!s) return;
  s->running = false;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      log_error("sequence '", s->name, "' failed: ", e.what());
    } catch (...) {
      log_error("sequence '", s->name, "' failed");
    }
    h.promise().error = nullptr;
  }
  if (h.done() || s->stop_requested) finish(id, !h.done());
}

void RoutineScheduler::finish(RoutineId id, bool stopped) {
  Slot* s = slot(id);
  if (!s) return;
  Routine::Handle h = s->handle;
  RoutineId parent = s->parent, child = s->child;
  Behaviour* owner = s->owner;
  s->in_use = false;
  s->handle = {};
  s->wait = {};
  s->owner = nullptr;
  ++s->generation;
  free_.push_back(id.index);
  --live_;
  if (owner) {
    auto& list = owner->routines_;
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  h.destroy();
  if (child.valid()) stop(child);
  if (Slot* p = slot(parent); p && p->wait.kind == WaitKind::Child && p->child == id) {
    p->child = {};
    if (stopped) {
      // A stopped child lets its parent go on with the next frame.
      p->wait.kind = WaitKind::NextFrame;
      p->frame = world_.time().frame_count;
    } else {
      resume(parent);
    }
  }
}

void RoutineScheduler::stop(RoutineId id) {
  Slot* s = slot(id);
  if (!s) return;
  s->stop_requested = true;
  if (!s->running) finish(id, true);  // a running body is cleaned up when it suspends
}

void RoutineScheduler::forget_owner(Behaviour& owner) {
  for (RoutineId id : owner.routines_)
    if (Slot* s = slot(id)) s->owner = nullptr;
  owner.routines_.clear();
}

// Stopping edits the owner's list as it goes (an ended sequence is swapped with the last
// entry, and its child ends with it), so the list is walked from the back: an entry not yet
// visited never moves, and one visited twice is no longer alive or still does not match.
// Walking it in place keeps a soldier's turn-by-name from allocating.
void RoutineScheduler::stop_named(Behaviour& owner, std::string_view name) {
  auto& list = owner.routines_;
  for (size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    const RoutineId id = list[i];
    if (Slot* s = slot(id); s && s->name == name) stop(id);
  }
}

void RoutineScheduler::stop_all(Behaviour& owner) {
  auto& list = owner.routines_;
  for (size_t i = list.size(); i-- > 0;)
    if (i < list.size()) stop(list[i]);
}

bool RoutineScheduler::ready(const Slot& s) const {
  if (!s.in_use || s.running || s.stop_requested) return false;
  const Time& t = world_.time();
  if (s.frame >= t.frame_count) return false;  // waits count from the end of the frame they began in
  switch (s.wait.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return t.time + kTimeSlack >= s.until;
    case WaitKind::RealSeconds: return t.realtime_since_startup + kTimeSlack >= s.until;
    case WaitKind::Async: return !s.wait.op || s.wait.op->is_done();
    case WaitKind::Predicate: return !s.wait.predicate || s.wait.predicate();
    default: return false;
  }
}

void RoutineScheduler::run_update_pass() {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (ready(slots_[i])) resume(RoutineId{i, slots_[i].generation});
  }
}

void RoutineScheduler::run_end_of_frame_pass() {
  eof_ready_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.in_use && !s.running && !s.stop_requested && s.wait.kind == WaitKind::EndOfFrame)
      eof_ready_.push_back(RoutineId{i, s.generation});
  }
  for (RoutineId id : eof_ready_)
    if (Slot* s = slot(id); s && s->wait.kind == WaitKind::EndOfFrame) resume(id);
}

}  // namespace engine
