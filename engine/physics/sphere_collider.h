#pragma once
#include "engine/physics/collider.h"

namespace engine::physics {

// A non-uniform scale uses the largest axis for the radius.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float radius() const { return radius_; }
  void set_radius(float radius) {
    radius_ = radius;
    shape_changed();
  }

  static void reflect(Reflect<SphereCollider>& r);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine::physics
