#pragma once
// An upright capsule moved by a mover script: move() slides along walls, climbs steps up
// to step_offset and slopes up to slope_limit, and reports what it touched. It does not
// fall by itself; the mover adds gravity to the motion it asks for.
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {

class CharacterController : public CapsuleCollider {
 public:
  CharacterController();

  bool keeps_upright() const override { return true; }

  float slope_limit() const { return slope_limit_; }  // degrees
  void set_slope_limit(float degrees) { slope_limit_ = math::clamp(degrees, 0.0f, 90.0f); }
  float step_offset() const { return step_offset_; }
  void set_step_offset(float offset) { step_offset_ = offset < 0.0f ? 0.0f : offset; }
  float skin_width() const { return skin_width_; }
  void set_skin_width(float width) { skin_width_ = width < 0.001f ? 0.001f : width; }
  float min_move_distance() const { return min_move_distance_; }
  void set_min_move_distance(float d) { min_move_distance_ = d < 0.0f ? 0.0f : d; }

  // Moves by `motion` (world space) with collision; returns where it touched.
  uint32_t move(const Vec3& motion);
  bool is_grounded() const { return (flags_ & kCollidedBelow) != 0; }
  uint32_t collision_flags() const { return flags_; }
  Vec3 velocity() const { return velocity_; }  // of the last move, per second of frame time

  static void reflect(Reflect<CharacterController>& r);

 private:
  float slope_limit_ = 45.0f;
  float step_offset_ = 0.3f;
  float skin_width_ = 0.08f;
  float min_move_distance_ = 0.001f;
  uint32_t flags_ = kCollidedNone;
  Vec3 velocity_{0.0f};
};

}  // namespace engine::physics
