#pragma once
#include <cstdint>
// Position, rotation and scale of a scene object, local to its parent. World values are
// cached and recomputed lazily after a change anywhere up the chain.
#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& game_object() const { return owner_; }
  Transform* parent() const;

  const Vec3& local_position() const { return local_position_; }
  const Quat& local_rotation() const { return local_rotation_; }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_position(const Vec3& p);
  void set_local_rotation(const Quat& q);
  void set_local_scale(const Vec3& s);
  Vec3 local_euler_angles() const { return math::euler_angles(local_rotation_); }
  void set_local_euler_angles(const Vec3& e) { set_local_rotation(math::euler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossy_scale() const;
  void set_position(const Vec3& p);
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const { return math::euler_angles(rotation()); }
  void set_euler_angles(const Vec3& e) { set_rotation(math::euler(e)); }
  void set_position_and_rotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 right() const { return rotation() * math::kRight; }
  Vec3 up() const { return rotation() * math::kUp; }
  void set_forward(const Vec3& f) { set_rotation(math::look_rotation(f)); }

  void translate(const Vec3& delta, bool in_world_space = false);
  void rotate(const Vec3& euler_degrees, bool in_world_space = false);
  void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
  void look_at(const Vec3& target, const Vec3& up = math::kUp);
  void look_at(const Transform& target, const Vec3& up = math::kUp) { look_at(target.position(), up); }

  Vec3 transform_point(const Vec3& p) const;
  Vec3 inverse_transform_point(const Vec3& p) const;
  Vec3 transform_direction(const Vec3& d) const;  // rotation only
  Vec3 inverse_transform_direction(const Vec3& d) const;
  Vec3 transform_vector(const Vec3& v) const;  // rotation and scale
  const Mat4& local_to_world() const;
  Mat4 world_to_local() const;
  // Grows whenever the world matrix may have changed (this transform or an ancestor was
  // touched since the matrix was last clean), so watchers can skip the unchanged.
  uint32_t version() const { return version_; }

  // Marks this transform and every descendant as needing a recompute; called by the
  // object hierarchy when the parent changes.
  void invalidate();

 private:
  void refresh() const;
  void mark_dirty();

  GameObject& owner_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_{1, 0, 0, 0};
  Vec3 local_scale_{1.0f};

  mutable bool dirty_ = true;
  uint32_t version_ = 0;
  mutable Mat4 world_matrix_{1.0f};
  mutable Quat world_rotation_{1, 0, 0, 0};
};

}  // namespace engine
