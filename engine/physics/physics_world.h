#pragma once
// The physics module of a world (a world service): Bullet collision world and dynamics,
// layer filtering, queries and the fixed-step simulation.
//
// Colliders follow their transforms. Every query first brings moved, re-layered or
// changed colliders up to date, so a transform set earlier in the same frame is seen.
// The simulation runs at the start of the frame, before the Updates, in fixed steps of
// game time; dynamic bodies then write their transforms.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_types.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::physics {

class Collider;
class RigidBody;
namespace detail {
struct Backend;
}

class PhysicsWorld final : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int order() const override { return -100; }
  void begin_frame(World& world) override;

  Vec3 gravity() const;
  void set_gravity(const Vec3& g);
  float fixed_time_step() const;
  void set_fixed_time_step(float seconds);  // refused unless positive
  int max_steps_per_frame() const;
  void set_max_steps_per_frame(int steps);  // a slow frame drops the time beyond this

  // Layer collision matrix for the simulation and the character capsule (not queries).
  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;

  // Queries. Directions need not be unit length; a zero direction hits nothing.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr, float max_distance = kInfinity,
               uint32_t layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // All hits, one per collider, nearest first. Clears `hits`; its capacity is reused.
  int raycast_all(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                  float max_distance = kInfinity, uint32_t layer_mask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore);
  bool linecast(const Vec3& from, const Vec3& to, RaycastHit* hit = nullptr,
                uint32_t layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  // A sphere swept from origin; colliders it overlaps at the start are not reported.
  bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                   float max_distance = kInfinity, uint32_t layer_mask = kDefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders touching the sphere. Clears `out`; its capacity is reused.
  int overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                     uint32_t layer_mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  // The two colliders pass through each other in the simulation and for the character
  // capsule. Colliders that share a rigid body act as that body. Kept while disabled.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  bool is_collision_ignored(const Collider& a, const Collider& b) const;

  // Advances the simulation by dt in fixed steps (what begin_frame does with the frame time).
  void simulate(float dt);
  // Brings every collider and body up to date with its transform now.
  void sync_transforms();

  size_t active_collider_count() const;
  size_t active_body_count() const;

  detail::Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<detail::Backend> backend_;
};

}  // namespace engine::physics
