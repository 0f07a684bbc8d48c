/*
 * Stores a capsule's local sizes and axis; each setter reports through shape_changed, so a
 * registered collider is marked dirty.
 */
#pragma once
#include "engine/physics/collider.h"

namespace engine::physics {

// Height is the full length, both caps included, along the chosen local axis.
class CapsuleCollider : public Collider {
 public:
  // The values serve as component indices: build_shape uses them to pick the scale along the
  // capsule from a vector.
  enum class Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() : Collider(Shape::Capsule) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  void set_radius(float radius) {
    radius_ = radius;
    shape_changed();
  }
  void set_height(float height) {
    height_ = height;
    shape_changed();
  }
  void set_direction(Axis axis) {
    direction_ = axis;
    shape_changed();
  }

  static void reflect(Reflect<CapsuleCollider>& r);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine::physics
