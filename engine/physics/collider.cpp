/*
 * Turns the engine's colliders into Bullet collision objects. build_shape makes the Bullet shape
 * from the collider's kind, sizes and world scale and stores it in ColliderState;
 * attach_standalone then wraps that shape in an object and adds it to the world. Setters on a
 * registered collider only mark it dirty through shape_changed, and enabling or disabling adds it
 * to or removes it from the backend.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/backend.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/world.h"

namespace engine::physics {

namespace detail {

ColliderState::ColliderState() = default;
ColliderState::~ColliderState() = default;

namespace {

float max_abs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

void Backend::build_shape(Collider& c) {
  ColliderState& s = c.state();
  const Mat4& m = c.transform().local_to_world();
  s.scale = scale_of(m);
  s.matrix = m;
  s.layer = c.game_object().layer();
  // Released from user to used: the scaled shape points at the tree, the tree at the vertex array,
  // and that at the mesh's own memory.
  s.shape.reset();
  s.mesh_bvh.reset();
  s.mesh_data.reset();
  s.mesh.reset();
  const Vec3 k = c.keeps_upright() ? Vec3(1.0f) : s.scale;  // a character capsule keeps its size
  switch (c.shape()) {
    case Collider::Shape::Box: {
      // abs handles mirrored scales: size (2, 1, 1) at scale (-1, 2, 1) gives half extents (1, 1,
      // 0.5). The lower limit keeps a flat box from having no thickness.
      Vec3 half = glm::abs(static_cast<BoxCollider&>(c).size() * k) * 0.5f;
      s.shape = std::make_unique<btBoxShape>(to_bt(glm::max(half, Vec3(1e-4f))));
      break;
    }
    case Collider::Shape::Sphere: {
      float r = std::abs(static_cast<SphereCollider&>(c).radius()) * std::max(max_abs(k.x, k.y), std::abs(k.z));
      s.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
      break;
    }
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      int axis = static_cast<int>(cap.direction());
      float along = std::abs(k[axis]);
      // The radius follows the larger scale across the axis and the height follows the scale along
      // it. Height 2 and radius 0.5 at scale (1, 2, 1) on Y give a total of 4 and a cylinder of 3.
      float across = axis == 0 ? max_abs(k.y, k.z) : axis == 1 ? max_abs(k.x, k.z) : max_abs(k.x, k.y);
      float r = std::max(std::abs(cap.radius()) * across, 1e-4f);
      float cyl = std::max(std::abs(cap.height()) * along - 2.0f * r, 0.0f);
      if (axis == 0)
        s.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 2)
        s.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      else
        s.shape = std::make_unique<btCapsuleShape>(r, cyl);
      break;
    }
    case Collider::Shape::Mesh: {
      const auto& mesh = static_cast<MeshCollider&>(c).mesh();
      if (!mesh || mesh->triangle_count() == 0) {
        s.shape = std::make_unique<btCompoundShape>();  // an empty shape: nothing to hit
        break;
      }
      // Bullet reads the vertices and indices in place, so the mesh is kept alive as long as the
      // shape.
      s.mesh = mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(mesh->triangle_count());
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(mesh->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
      part.m_vertexStride = sizeof(Vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      auto data = std::make_unique<btTriangleIndexVertexArray>();
      data->addIndexedMesh(part, PHY_INTEGER);
      auto bvh = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
      s.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), to_bt(k));
      s.mesh_bvh = std::move(bvh);
      s.mesh_data = std::move(data);
      break;
    }
  }
}

btTransform standalone_transform(const Collider& c) {
  const Transform& t = c.transform();
  const ColliderState& s = c.state();
  Quat q = c.keeps_upright() ? math::kIdentity : t.rotation();
  // The centre is scaled, then rotated, then moved: (1, 0, 0) at scale 2 turned 90 degrees about Y
  // lands at (0, 0, -2) from the object's position.
  Vec3 p = Vec3(s.matrix[3]) + q * (c.center() * (c.keeps_upright() ? Vec3(1.0f) : s.scale));
  return to_bt(p, q);
}

// Needs build_shape to have run, since the shape, scale, matrix and layer are read from the state.
void Backend::attach_standalone(Collider& c) {
  ColliderState& s = c.state();
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(s.shape.get());
  obj->setUserPointer(&c);
  obj->setUserIndex(kOwnerCollider);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (s.moved || c.keeps_upright()) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c.is_trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  // Static ones sleep so the simulation does not refresh their bounds every step.
  obj->setActivationState((flags & btCollisionObject::CF_KINEMATIC_OBJECT) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  obj->setWorldTransform(standalone_transform(c));
  // The mask of -1 lets every group through; layer rules are left to checks such as the character
  // controller's blocks.
  dynamics->addCollisionObject(obj.get(), static_cast<int>(physics::layer_bit(s.layer)), -1);
  s.object = std::move(obj);
  s.in_world = true;
  // Taken before the push, so it is the index of this collider's own entry.
  s.scan_index = static_cast<int>(scan.size());
  scan.push_back({s.transform, s.object_of, &c, s.layer, s.matrix});
  apply_ignores(c);
}

}  // namespace detail

Collider::Collider(Shape shape) : shape_(shape), state_(std::make_unique<detail::ColliderState>()) {
  state_->owner = this;
}

Collider::~Collider() {
  // A null physics_ means the world was never looked up, so there is nothing to undo.
  if (physics_) {
    if (state_->registered) physics_->backend().remove(*this);
    physics_->backend().forget(*this);
  }
}

PhysicsWorld& Collider::physics() const {
  if (!physics_) const_cast<Collider*>(this)->physics_ = &world().service<PhysicsWorld>();
  return *physics_;
}

void Collider::awake() { physics(); }
void Collider::on_enable() { physics().backend().add(*this); }
void Collider::on_disable() { physics().backend().remove(*this); }

void Collider::set_trigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  is_trigger_ = trigger;
  shape_changed();
}

void Collider::set_center(const Vec3& center) {
  center_ = center;
  shape_changed();
}

// Does nothing before registration, so setters may run before awake.
void Collider::shape_changed() {
  if (physics_ && state_->registered) physics_->backend().mark_dirty(*this);
}

RigidBody* Collider::attached_rigidbody() const { return state_->body; }

void MeshCollider::set_mesh(std::shared_ptr<const TriangleMesh> mesh) {
  const char* why = nullptr;
  // A refused mesh also replaces the old one: the collider is left with none, which build_shape
  // turns into an empty shape.
  if (mesh && !mesh->valid(&why)) {
    log_error("mesh collider on ", object_path(&game_object()), ": mesh refused, ", why);
    mesh.reset();
  }
  mesh_ = std::move(mesh);
  shape_changed();
}

}  // namespace engine::physics
