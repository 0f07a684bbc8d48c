#pragma once
#include <type_traits>
// A scene object: name, tag, layer, active flag, parent and children, transform and the
// behaviours attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/transform.h"
#include "engine/value.h"

namespace engine {

class World;

enum class SendMode { RequireReceiver, DontRequireReceiver };

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  SlotId id() const { return id_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);  // 0..31

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  bool destroy_pending() const { return destroy_pending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  GameObject& root();
  const std::vector<GameObject*>& children() const { return children_; }
  // World position, rotation and scale are kept unless keep_world is false.
  void set_parent(GameObject* parent, bool keep_world = true);
  GameObject* find_child(std::string_view name) const;   // direct child by name
  GameObject* find(std::string_view relative_path) const;  // "a/b/c" below this object
  bool is_child_of(const GameObject& other) const;       // this or any ancestor is other
  int sibling_index() const;

  // Whether T may override a per-frame hook. Inherited from Behaviour, &T::update has the
  // type of Behaviour's own; an override (or one that is not public, so unseen here)
  // counts as a hook.
  template <class T>
  static constexpr bool has_frame_hooks() {
    using Hook = void (Behaviour::*)();
    auto inherited = [](auto member) { return std::is_same_v<decltype(member), Hook>; };
    if constexpr (requires { &T::start; &T::update; &T::late_update; &T::on_gui; })
      return !(inherited(&T::start) && inherited(&T::update) && inherited(&T::late_update) &&
               inherited(&T::on_gui));
    return true;
  }

  // Behaviours.
  template <class T, class... A>
  T& add(A&&... args) {
    auto b = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *b;
    static_cast<Behaviour&>(ref).frame_hooks_ = has_frame_hooks<T>();
    attach(std::move(b), class_info_of<T>());
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroy_pending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroy_pending()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* get_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->get_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroy_pending()) out.push_back(t);
    for (GameObject* c : children_) c->get_all_in_children<T>(out, include_inactive);
  }
  template <class T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    get_all_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  Behaviour* get_by_class(const ClassInfo& info) const;
  Behaviour* get_by_class(std::string_view class_name) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // A named message: calls the method on every behaviour of this object, disabled ones
  // included. Returns whether any behaviour had the method.
  bool send_message(std::string_view method, const Value& arg = {}, SendMode mode = SendMode::RequireReceiver);
  // The same, on this object and all its active descendants.
  void broadcast_message(std::string_view method, const Value& arg = {},
                         SendMode mode = SendMode::DontRequireReceiver);

 private:
  friend class World;
  void attach(std::unique_ptr<Behaviour> b, const ClassInfo& info);

  World& world_;
  SlotId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool was_ever_active_ = false;
  bool destroy_pending_ = false;
  bool persistent_ = false;  // survives scene loads (roots only)
  int scene_ = 0;            // scene slot, meaningful on roots
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// Typed behaviour references accept an object (its first T) or a behaviour that is a T.
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr ValueType type = ValueType::Behaviour;
  static std::optional<Ref<T>> from(const Value& v);
  static Value to(const Ref<T>& v) { return BehaviourRef(v.get()); }
};

template <class T>
std::optional<Ref<T>> ValueTraits<Ref<T>>::from(const Value& v) {
  if (v.is_none()) return Ref<T>();
  if (v.type() == ValueType::Behaviour) {
    Behaviour* b = v.as_behaviour()->get();
    if (!b) return Ref<T>();
    if (T* t = dynamic_cast<T*>(b)) return Ref<T>(t);
    return std::nullopt;
  }
  if (auto o = v.as_object()) {
    GameObject* go = o->get();
    if (!go) return Ref<T>();
    if (T* t = go->get<T>()) return Ref<T>(t);
    return std::nullopt;
  }
  return std::nullopt;
}

// Activates or deactivates the object a reference names; nothing when it is gone (scene
// data holds references that may be empty or outlived).
inline void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}

// The named object's component of type T; null when the object is gone or has none.
template <class T>
T* component(const ObjectRef& object) {
  GameObject* o = object.get();
  return o ? o->get<T>() : nullptr;
}

}  // namespace engine
