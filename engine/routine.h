#pragma once
// Timed sequences: C++20 coroutines returning Routine, resumed by the world's scheduler.
//
//   engine::Routine Blink() {
//     for (int i = 0; i < 5; ++i) {
//       renderer->set_enabled(!renderer->enabled());
//       co_await engine::wait_seconds(0.2f);
//     }
//   }
//   start_routine(Blink(), "Blink");
//
// The body runs at once up to its first wait. A sequence belongs to the behaviour that
// started it and ends when that behaviour's object is deactivated or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class RoutineScheduler;

// Where sequence frames live. Sequences start and end all the time (a soldier starts one
// per shot and per turn), so their frames come from per-size free lists that keep what
// they were given back: once a scene has run a while, starting a sequence allocates
// nothing. Frames larger than the biggest size class, and every frame under the address
// sanitizer (so it still sees use after free), go to the global allocator.
namespace routine_frames {
void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;
// Frames kept for reuse, over all size classes (for tests and diagnostics).
std::size_t pooled_count();
}  // namespace routine_frames

// Something a sequence can wait for: a scene load, a web request.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool is_done() const = 0;
  virtual float progress() const { return is_done() ? 1.0f : 0.0f; }
};

struct RoutineId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Async, Predicate, Child };

struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::shared_ptr<AsyncOperation> op;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(std::size_t size) { return routine_frames::allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { routine_frames::release(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Waiting on another sequence: it starts at once under the same owner and the waiting
  // sequence resumes when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// The awaitables.
struct Wait {
  WaitSpec spec;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

Wait wait_seconds(float seconds);        // game time, counted from the end of this frame
Wait wait_real_seconds(float seconds);   // unscaled real time
Wait next_frame();                       // resumes after all Updates of the next frame
Wait end_of_frame();                     // after rendering and the GUI pass
Wait wait_for(std::shared_ptr<AsyncOperation> op);
Wait wait_until(std::function<bool()> predicate);  // checked once a frame, after Updates

}  // namespace engine
