#pragma once
// Internal to the physics module: the Bullet objects behind colliders and bodies and the
// bookkeeping that keeps them in step with the scene. Bullet types are only forward
// declared here; the module's .cpp files include Bullet itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btStridingMeshInterface;
struct btOverlapFilterCallback;
class btQuaternion;
class btTransform;
class btVector3;

namespace engine {
class GameObject;
class Transform;
class World;
}

namespace engine::physics {
class Collider;
class RigidBody;
struct TriangleMesh;
}  // namespace engine::physics

namespace engine::physics::detail {

// btCollisionObject::getUserIndex tells what the user pointer is.
enum OwnerKind : int { kOwnerCollider = 1, kOwnerBody = 2 };

struct Touch {
  Ref<Collider> collider;
  ObjectRef object;
  bool seen = false;
};

struct ColliderState {
  ColliderState();
  ~ColliderState();

  Collider* owner = nullptr;
  const Transform* transform = nullptr;  // cached for the per-query scan
  const GameObject* object_of = nullptr;
  // Declared so that users are destroyed before what they point at.
  std::shared_ptr<const TriangleMesh> mesh;     // owns the vertices the BVH points at
  std::unique_ptr<btStridingMeshInterface> mesh_data;
  std::unique_ptr<btCollisionShape> mesh_bvh;   // unscaled BVH under a scaled mesh shape
  std::unique_ptr<btCollisionShape> shape;      // scale baked in
  std::unique_ptr<btCollisionObject> object;    // when standalone (no body)
  RigidBody* body = nullptr;                    // when a child of this body's compound

  Mat4 matrix{0.0f};  // transform last applied
  Vec3 scale{1.0f};   // scale baked into the shape
  int layer = -1;
  bool registered = false;
  bool dirty = true;
  bool in_world = false;
  bool moved = false;  // a standalone collider that has moved counts as kinematic
  int scan_index = -1;  // in Backend::scan while standalone in the world

  std::vector<Collider*> ignored;
  std::vector<Touch> touching;  // triggers: overlaps after the last step
};

struct BodyState {
  BodyState();
  ~BodyState();

  RigidBody* owner = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;  // child index in the compound = index here

  Mat4 matrix{0.0f};
  int layer = -1;
  bool registered = false;
  bool dirty = true;
  bool in_world = false;
  std::optional<Vec3> target_position;
  std::optional<Quat> target_rotation;
  Vec3 pending_velocity{0.0f};
  Vec3 pending_angular{0.0f};
};

// What the per-query scan compares, packed so the common "nothing moved" pass reads one
// array and the scene objects, not the collider behaviours and their states.
struct ScanEntry {
  const Transform* transform = nullptr;
  const GameObject* object = nullptr;
  Collider* collider = nullptr;
  int layer = -1;
  Mat4 matrix{0.0f};
  uint32_t version = UINT32_MAX;  // the transform's version when last compared
};

struct TriggerEvent {
  Ref<Collider> trigger;
  Ref<Collider> other;
  ObjectRef trigger_object;
  ObjectRef other_object;
  bool enter = true;
};

struct Backend {
  explicit Backend(World& w);
  ~Backend();

  World& world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<Collider*> colliders;  // enabled and active
  std::vector<RigidBody*> bodies;
  std::vector<ScanEntry> scan;       // standalone colliders in the Bullet world
  std::vector<TriggerEvent> events;
  std::vector<TriggerEvent> delivering;
  std::vector<Collider*> found;  // scratch for trigger overlaps
  bool in_delivery = false;
  uint32_t layer_matrix[32];
  bool structure_dirty = false;
  double accumulator = 0.0;
  float fixed_step = 1.0f / 60.0f;
  int max_steps = 8;

  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  void mark_dirty(Collider& c);
  void mark_dirty(RigidBody& b);
  void forget(Collider& c);  // on destruction: drop ignore links that name it
  void apply_ignores(Collider& c);
  void wake_around(const btCollisionObject* o);  // sleeping bodies near o, which moved or left

  // Brings Bullet up to date with moved colliders; before a step, the step refreshes their bounds.
  void sync(bool before_step = false);
  void simulate(float dt);
  void step_once(float dt);

  bool layers_collide(int a, int b) const { return (layer_matrix[a] >> b) & 1u; }
  btCollisionObject* bt_object(const Collider& c) const;
  Collider* collider_of(const btCollisionObject* o, int child_index) const;
  const GameObject* object_of(const btCollisionObject* o) const;
  // One of the two objects is the other or below it: a body and the colliders it carries.
  static bool same_hierarchy(const GameObject* a, const GameObject* b);

 private:
  void rebuild();
  void detach(Collider& c);
  void build_shape(Collider& c);
  void attach_standalone(Collider& c);
  void rebuild_body(RigidBody& b);
  void remove_body_from_world(RigidBody& b);
  void sync_collider(Collider& c, bool bounds_now);
  void sync_body(RigidBody& b);
  void write_back();
  void update_triggers();
  void deliver_events();
};

// Conversions shared by the module's sources.
btVector3 to_bt(const Vec3& v);
btQuaternion to_bt(const Quat& q);
btTransform to_bt(const Vec3& position, const Quat& rotation);
Vec3 from_bt(const btVector3& v);
Quat from_bt(const btQuaternion& q);
Vec3 scale_of(const Mat4& m);
btTransform standalone_transform(const Collider& c);

}  // namespace engine::physics::detail
