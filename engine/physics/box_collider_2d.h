#pragma once
// An axis-aligned box for interface objects, in the x-y plane (rotation is not taken into
// account). On an interface element it sits on the element's pivot in canvas units and
// scales with its layout (`PlanarPlacement`); on any other object it takes the world
// position and scale. Only presence, overlap and distance are offered; nothing is
// simulated.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine::physics {

class Physics2D;

class BoxCollider2D : public Behaviour {
 public:
  ~BoxCollider2D() override;

  const Vec2& size() const { return size_; }
  void set_size(const Vec2& size) { size_ = size; }
  const Vec2& offset() const { return offset_; }
  void set_offset(const Vec2& offset) { offset_ = offset; }
  bool is_trigger = false;

  // The world rectangle this frame: lower-left corner and size.
  Rect world_rect() const;

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  static void reflect(Reflect<BoxCollider2D>& r);

 private:
  Physics2D* physics_ = nullptr;
  bool registered_ = false;
  Vec2 size_{1.0f, 1.0f};
  Vec2 offset_{0.0f, 0.0f};
};

// Marks an interface object as a 2D physics body; the game only checks its presence.
class RigidBody2D : public Behaviour {
 public:
  bool simulated = true;
  static void reflect(Reflect<RigidBody2D>& r) {
    r.name("RigidBody2D");
    r.field("simulated", &RigidBody2D::simulated);
  }
};

}  // namespace engine::physics
