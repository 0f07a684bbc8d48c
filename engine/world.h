#pragma once
// The world: every scene object, the frame loop, scenes, clocks and the engine modules.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/delayed_calls.h"
#include "engine/game_object.h"
#include "engine/object_template.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/system.h"
#include "engine/time.h"

namespace engine {

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world handles resolve through; the newest world is current.
  static World* current();
  void make_current();

  // Objects. New objects join the active scene as roots unless given a parent.
  GameObject& create_object(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const ObjectTemplate& recipe, GameObject* parent = nullptr);
  GameObject& instantiate(const ObjectTemplate& recipe, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  void destroy(GameObject& object, float delay = 0.0f);
  void destroy(Behaviour& behaviour);
  void dont_destroy_on_load(GameObject& object);  // roots only
  GameObject* resolve(SlotId id) const;
  Behaviour* resolve_behaviour(SlotId id) const;

  // Groups creation so Awake/OnEnable run only when the whole group exists.
  class Batch {
   public:
    explicit Batch(World& w);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

  // Lookups see active objects unless asked otherwise.
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  GameObject* find(std::string_view name_or_path) const;
  GameObject* find_path(std::string_view path) const;  // "/Root/Child", inactive included
  template <class T>
  T* find_first(bool include_inactive = false) const {
    for (const auto& s : objects_)
      if (s.object && (include_inactive || s.object->active_in_hierarchy()) && !s.object->destroy_pending_)
        if (T* t = s.object->template get<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_all(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& s : objects_)
      if (s.object && (include_inactive || s.object->active_in_hierarchy()))
        for (auto& b : s.object->behaviours_)
          if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroy_pending_) out.push_back(t);
    return out;
  }
  std::vector<Behaviour*> find_all_of_class(const ClassInfo& info, bool include_inactive = false) const;
  std::vector<GameObject*> roots() const;  // loaded roots in creation order, survivors included

  // Frame loop.
  void step();
  bool in_frame() const { return in_frame_; }
  const Time& time() const { return time_; }
  void set_time_scale(float scale);  // from the next frame; negative values are ignored
  float pending_time_scale() const { return pending_time_scale_; }
  Clock& clock() { return *clock_; }

  // Scenes.
  SceneRegistry& scenes() { return scenes_; }
  bool load_scene(std::string_view name);  // false for an unknown scene
  bool load_scene(int build_index);
  std::shared_ptr<SceneLoad> load_scene_async(std::string_view name);  // null for an unknown scene
  void reload_active_scene();
  // A load asked for and not yet done (one asked inside a frame runs at its end).
  bool scene_load_pending() const { return pending_sync_ || !async_loads_.empty(); }
  // A load that goes on without waiting for anyone: a switch asked for, or an asynchronous
  // load still being built or allowed to activate. One built and held back is parked.
  bool scene_load_under_way() const;
  const std::string& active_scene_name() const { return active_scene_name_; }
  int active_scene_index() const { return active_scene_index_; }

  // Engine modules: one instance of each service type per world, made on first use.
  template <class T>
  T& service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto holder = std::shared_ptr<T>(new T(*this));
    T& ref = *holder;
    services_.emplace(typeid(T), holder);
    if constexpr (std::is_base_of_v<System, T>) add_system(&ref);
    return ref;
  }
  template <class T>
  T* find_service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void add_system(System* system);
  void remove_system(System* system);

  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayed_calls() { return delayed_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class RoutineScheduler;

  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 0;
  };
  struct BehaviourSlot {
    Behaviour* behaviour = nullptr;
    uint32_t generation = 0;
  };
  struct TimedDestroy {
    ObjectRef object;
    double due = 0;
  };

  // Lifecycle.
  void register_behaviour(Behaviour& b);
  void refresh_subtree(GameObject& o);  // after a change of active flags or parents
  void refresh_behaviour(Behaviour& b);
  void begin_batch() { ++batch_depth_; }
  void end_batch();
  void destroy_now(GameObject& o);
  void release_object(GameObject& o);
  void process_destruction();
  bool scene_live(int scene) const;

  void run_systems(void (System::*hook)(World&));

  // Scenes.
  void perform_load(const SceneInfo& info);
  void build_scene(const SceneInfo& info, int slot);
  void unload_scene_objects();
  void activate_scene(const SceneInfo& info, int slot);
  void process_scene_loads();

  std::unique_ptr<Clock> clock_;
  Time time_;
  float pending_time_scale_ = 1.0f;
  double last_real_ = 0;
  bool in_frame_ = false;
  World* previous_current_ = nullptr;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> free_objects_;
  std::vector<BehaviourSlot> behaviour_slots_;
  std::vector<uint32_t> free_behaviours_;
  std::vector<Behaviour*> update_list_;  // in creation order; holes after destruction
  bool update_list_has_holes_ = false;
  std::vector<GameObject*> roots_;
  std::vector<ObjectRef> destroy_queue_;
  std::vector<Behaviour*> behaviour_destroy_queue_;
  std::vector<TimedDestroy> timed_destroys_;

  int batch_depth_ = 0;
  std::vector<ObjectRef> batch_pending_;

  SceneRegistry scenes_;
  std::string active_scene_name_;
  int active_scene_index_ = -1;
  int active_slot_ = 1;    // scene slot of the active scene; 0 is the survivors' slot
  int staging_slot_ = -1;  // slot being built by an asynchronous load, not yet live
  int next_slot_ = 2;
  int building_slot_ = -1;
  std::string pending_sync_load_;
  bool pending_sync_ = false;
  std::vector<std::shared_ptr<SceneLoad>> async_loads_;

  RoutineScheduler routines_;
  DelayedCalls delayed_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<System*> systems_;
  std::vector<System*> pending_systems_;
  int running_systems_ = 0;
};

}  // namespace engine
