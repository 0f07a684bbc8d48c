#pragma once
// Handles to scene objects and behaviours: an index plus a generation. A handle to a
// destroyed object reads as none, so stored references never dangle.
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Behaviour;

struct SlotId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool valid() const { return index != UINT32_MAX; }
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

// Resolved through the current world; nullptr when the slot was freed or reused.
GameObject* resolve_object(SlotId id);
Behaviour* resolve_behaviour(SlotId id);
SlotId id_of(const GameObject* object);
SlotId id_of(const Behaviour* behaviour);

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(const GameObject* object) : id_(object ? id_of(object) : SlotId{}) {}
  ObjectRef(GameObject& object) : id_(id_of(&object)) {}

  GameObject* get() const { return id_.valid() ? resolve_object(id_) : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  SlotId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

 private:
  SlotId id_;
};

// Untyped behaviour handle.
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(std::nullptr_t) {}
  BehaviourRef(const Behaviour* b) : id_(b ? id_of(b) : SlotId{}) {}
  Behaviour* get() const { return id_.valid() ? resolve_behaviour(id_) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  SlotId id() const { return id_; }
  friend bool operator==(const BehaviourRef& a, const BehaviourRef& b) { return a.id_ == b.id_; }

 private:
  SlotId id_;
};

// Typed behaviour handle; only ever made from a T, so the cast on the way out is safe.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* b) : id_(b ? id_of(static_cast<const Behaviour*>(b)) : SlotId{}) {}
  Ref(T& b) : id_(id_of(static_cast<const Behaviour*>(&b))) {}

  T* get() const { return id_.valid() ? static_cast<T*>(resolve_behaviour(id_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  SlotId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  SlotId id_;
};

}  // namespace engine
