#pragma once
// A simulated body made of the non-trigger colliders on its own object (children keep
// their own colliders). Dynamic bodies are moved by the simulation and write their
// object's transform after each fixed step; kinematic bodies follow their transform or
// move_position and push dynamic ones.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::physics {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum RigidbodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class RigidBody : public Behaviour {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void set_mass(float mass);  // values at or below zero are refused
  bool use_gravity() const { return use_gravity_; }
  void set_use_gravity(bool on);
  bool is_kinematic() const { return kinematic_; }
  void set_kinematic(bool on);
  uint32_t constraints() const { return constraints_; }
  void set_constraints(uint32_t constraints);
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angular_drag() const { return angular_drag_; }
  void set_angular_drag(float drag);
  // Swept collision for fast bodies such as missiles.
  bool continuous() const { return continuous_; }
  void set_continuous(bool on);

  Vec3 velocity() const;
  void set_velocity(const Vec3& v);
  Vec3 angular_velocity() const;  // radians per second
  void set_angular_velocity(const Vec3& w);
  void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
  bool is_sleeping() const;
  void wake_up();

  // Moves the body during the next fixed step: kinematic bodies sweep there and push
  // what is in the way; dynamic ones are placed there.
  void move_position(const Vec3& position);
  void move_rotation(const Quat& rotation);

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  static void reflect(Reflect<RigidBody>& r);

  detail::BodyState& state() const { return *state_; }

 private:
  void settings_changed();

  float mass_ = 1.0f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = false;
  uint32_t constraints_ = kFreezeNone;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine::physics
