#pragma once
// Queries over the enabled 2D box colliders of a world (a world service).
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_types.h"

namespace engine {
class World;
}

namespace engine::physics {

class BoxCollider2D;

struct ColliderDistance2D {
  bool valid = false;       // both colliders enabled and active
  float distance = 0.0f;    // gap between the boxes; negative by the overlap depth
  bool overlapped = false;
  Vec2 point_a{0.0f};       // nearest points (on the overlap, the separating edge points)
  Vec2 point_b{0.0f};
  Vec2 normal{0.0f};        // from a toward b
};

class Physics2D {
 public:
  explicit Physics2D(World& world);

  ColliderDistance2D distance(const BoxCollider2D& a, const BoxCollider2D& b) const;
  // Clear `out` and fill it with the colliders touching the point, box or collider.
  int overlap_point(const Vec2& point, std::vector<BoxCollider2D*>& out, uint32_t layer_mask = kAllLayers) const;
  int overlap_box(const Rect& box, std::vector<BoxCollider2D*>& out, uint32_t layer_mask = kAllLayers) const;
  int overlapping(const BoxCollider2D& collider, std::vector<BoxCollider2D*>& out,
                  uint32_t layer_mask = kAllLayers) const;
  bool is_touching(const BoxCollider2D& a, const BoxCollider2D& b) const;

  size_t collider_count() const { return colliders_.size(); }

 private:
  friend class BoxCollider2D;
  void add(BoxCollider2D& c);
  void remove(BoxCollider2D& c);

  std::vector<BoxCollider2D*> colliders_;
};

}  // namespace engine::physics
