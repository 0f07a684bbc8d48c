/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix and
 * rotation on demand. Local setters mark the transform and its descendants dirty, and the next
 * world read recomputes through the parent chain. World setters convert their value into the
 * parent's space and then go through the local setters, so every change takes the same
 * invalidation path.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Unlike mark_dirty, this raises the version even when the transform is already dirty, so repeated
// edits without a read between them still count. Descendants that are already dirty keep their
// version.
void Transform::invalidate() {
  dirty_ = true;
  ++version_;
  for (GameObject* c : owner_.children()) c->transform().mark_dirty();
}

void Transform::mark_dirty() {
  if (dirty_) return;  // a clean transform implies clean ancestors, so dirty ones stop the walk
  dirty_ = true;
  ++version_;
  for (GameObject* c : owner_.children()) c->transform().mark_dirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  // T * R * S written out: the rotation's columns scaled, the position last.
  const glm::mat3 r = glm::mat3_cast(local_rotation_);
  const Mat4 local(glm::vec4(r[0] * local_scale_.x, 0.0f), glm::vec4(r[1] * local_scale_.y, 0.0f),
                   glm::vec4(r[2] * local_scale_.z, 0.0f), glm::vec4(local_position_, 1.0f));
  // Reading the parent's matrix refreshes it first, recursing up to the root. That is what keeps a
  // clean transform from ever sitting under a dirty ancestor, the rule mark_dirty relies on to
  // stop early.
  if (Transform* p = parent()) {
    world_matrix_ = p->local_to_world() * local;
    world_rotation_ = p->rotation() * local_rotation_;  // unit times unit: no renormalising needed
  } else {
    world_matrix_ = local;
    world_rotation_ = local_rotation_;
  }
  dirty_ = false;
}

void Transform::set_local_position(const Vec3& p) {
  local_position_ = p;
  invalidate();
}

void Transform::set_local_rotation(const Quat& q) {
  // Normalising here keeps the stored rotation at unit length, which the product in refresh
  // depends on.
  local_rotation_ = glm::normalize(q);
  invalidate();
}

void Transform::set_local_scale(const Vec3& s) {
  local_scale_ = s;
  invalidate();
}

const Mat4& Transform::local_to_world() const {
  refresh();
  return world_matrix_;
}

Mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Transform::position() const { return Vec3(local_to_world()[3]); }

Quat Transform::rotation() const {
  refresh();
  return world_rotation_;
}

// Scale is measured as the length of the matrix columns, so signs are lost: a root scaled by -2 on
// x reports 2.
Vec3 Transform::lossy_scale() const {
  const Mat4& m = local_to_world();
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::set_position(const Vec3& p) {
  if (Transform* parent_t = parent())
    set_local_position(parent_t->inverse_transform_point(p));
  else
    set_local_position(p);
}

void Transform::set_rotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to solve for
  // local.
  if (Transform* parent_t = parent())
    set_local_rotation(glm::inverse(parent_t->rotation()) * q);
  else
    set_local_rotation(q);
}

void Transform::set_position_and_rotation(const Vec3& p, const Quat& q) {
  set_position(p);
  set_rotation(q);
}

// A local delta is turned by the rotation but not scaled, so its length stays in world units.
void Transform::translate(const Vec3& delta, bool in_world_space) {
  set_position(position() + (in_world_space ? delta : transform_direction(delta)));
}

void Transform::rotate(const Vec3& euler_degrees, bool in_world_space) {
  Quat r = math::euler(euler_degrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (in_world_space)
    set_rotation(r * rotation());
  else
    set_local_rotation(local_rotation_ * r);
}

// The offset from the point is rotated and added back: at (1, 0, 0), 180 degrees about the y axis
// through the origin gives (-1, 0, 0). The object then turns by the same rotation.
void Transform::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
  Quat r = math::angle_axis(degrees, axis);
  set_position(point + r * (position() - point));
  set_rotation(r * rotation());
}

void Transform::look_at(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // was.
  if (math::sqr_magnitude(dir) < 1e-12f) return;
  set_rotation(math::look_rotation(dir, up));
}

Vec3 Transform::transform_point(const Vec3& p) const { return Vec3(local_to_world() * Vec4(p, 1.0f)); }
Vec3 Transform::inverse_transform_point(const Vec3& p) const { return Vec3(world_to_local() * Vec4(p, 1.0f)); }
Vec3 Transform::transform_direction(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverse_transform_direction(const Vec3& d) const { return glm::inverse(rotation()) * d; }
// With w = 0 the matrix's translation column drops out; the point versions use w = 1 to include
// it.
Vec3 Transform::transform_vector(const Vec3& v) const { return Vec3(local_to_world() * Vec4(v, 0.0f)); }

}  // namespace engine
