#pragma once
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/triangle_mesh.h"

namespace engine::physics {

// A static triangle mesh. It follows its transform like any collider, but never joins a
// rigid body: Bullet simulates concave meshes only as immovable geometry.
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Shape::Mesh) {}
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  // An invalid mesh is refused with a log line and the collider stays empty.
  void set_mesh(std::shared_ptr<const TriangleMesh> mesh);

  static void reflect(Reflect<MeshCollider>& r);

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine::physics
