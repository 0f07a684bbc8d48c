#pragma once
// The base of every 3D collider. A collider follows the world position, rotation and
// scale of its object and takes its layer; while it is disabled, or its object is
// inactive, it takes no part in queries or the simulation.
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::physics {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderState;
}

class Collider : public Behaviour {
 public:
  enum class Shape { Box, Sphere, Capsule, Mesh };

  ~Collider() override;

  Shape shape() const { return shape_; }
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool trigger);
  const Vec3& center() const { return center_; }  // in the object's local space
  void set_center(const Vec3& center);

  // The body simulating this collider, or null when it is static or moved by its transform.
  RigidBody* attached_rigidbody() const;
  PhysicsWorld& physics() const;

  // A character capsule stays upright whatever its object's rotation.
  virtual bool keeps_upright() const { return false; }

  // Trigger events reach the trigger's object as the messages "OnTriggerEnter" and
  // "OnTriggerExit" (argument: the other object), and also these slots when set.
  std::function<void(Collider& other)> on_trigger_enter;
  std::function<void(Collider& other)> on_trigger_exit;

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  detail::ColliderState& state() const { return *state_; }

 protected:
  explicit Collider(Shape shape);
  // Rebuilds the collision shape before the next query or step.
  void shape_changed();

 private:
  Shape shape_;
  bool is_trigger_ = false;
  Vec3 center_{0.0f};
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine::physics
