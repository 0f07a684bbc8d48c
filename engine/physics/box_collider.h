/*
 * Holds a box's full local extents and reports each change through shape_changed, so a registered
 * collider is marked dirty.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  const Vec3& size() const { return size_; }  // full extents in local space
  void set_size(const Vec3& size) {
    size_ = size;
    shape_changed();
  }

  static void reflect(Reflect<BoxCollider>& r);

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine::physics
