#pragma once
// The base of every behaviour: lifecycle hooks, sequences, delayed calls and messages.
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
enum class SendMode;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  GameObject& game_object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  SlotId id() const { return id_; }
  const ClassInfo& class_info() const { return *info_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const { return on_; }
  bool destroy_pending() const { return destroy_pending_; }

  // Sequences. Starting one on an inactive object logs an error and does nothing.
  RoutineId start_routine(Routine routine, std::string_view name = {});
  void stop_routine(std::string_view name);
  void stop_routine(RoutineId id);
  void stop_all_routines();
  bool is_running(RoutineId id) const;
  size_t running_routine_count() const { return routines_.size(); }

  // Delayed calls of this behaviour's own registered methods, in game time.
  void invoke(std::string_view method, float delay);
  void invoke_repeating(std::string_view method, float delay, float period);
  void cancel_invoke();
  void cancel_invoke(std::string_view method);
  bool is_invoking() const;
  bool is_invoking(std::string_view method) const;

  bool send_message(std::string_view method, const Value& arg = {});
  bool send_message(std::string_view method, const Value& arg, SendMode mode);

  // Engine lifecycle.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_gui() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* object_ = nullptr;
  const ClassInfo* info_ = nullptr;
  SlotId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool started_ = false;
  bool destroy_pending_ = false;
  // Which of start/update/late_update/on_gui the class may override (see
  // GameObject::add). A behaviour with none of them stays out of the frame loop.
  bool frame_hooks_ = true;
  std::vector<RoutineId> routines_;
};

}  // namespace engine
