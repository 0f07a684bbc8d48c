#pragma once
// Find-or-create base of a behaviour that must exist exactly once and survive scene
// loads. Reading `mInstance` returns the live instance; otherwise it takes the only one
// in the loaded scene (renaming its object after the type), or, when there are several,
// logs an error and destroys them all, and then creates a fresh persistent one.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* mInstance() {
    // Checked: a handle kept from another world may name another kind of behaviour.
    if (T* live = dynamic_cast<T*>(_mInstance.get())) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    const std::string type = type_name();
    std::vector<T*> found = world->find_all<T>();
    if (found.size() == 1) {
      _mInstance = engine::BehaviourRef(found.front());
      found.front()->game_object().set_name(type);
      return found.front();
    }
    if (found.size() > 1) {
      engine::log_error("You have more than one ", type, " in the scene. You only need 1, it's a singleton!");
      for (T* t : found) world->destroy(t->game_object());
    }
    engine::GameObject& object = world->create_object(type);
    T& fresh = object.add<T>();
    world->dont_destroy_on_load(object);
    _mInstance = engine::BehaviourRef(&fresh);
    return &fresh;
  }

  // Stores `value` when it is a T, else clears the instance.
  static void set_mInstance(engine::Behaviour* value) {
    _mInstance = engine::BehaviourRef(dynamic_cast<T*>(value));
  }

 protected:
  static std::string type_name() { return engine::class_info_of<T>().name(); }

 private:
  static inline engine::BehaviourRef _mInstance;
};
