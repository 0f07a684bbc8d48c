/*
 * Computes a box's rectangle on demand from its placement and keeps the box listed with Physics2D
 * while it is enabled. registered_ pairs each add() with one remove(), whether the box leaves
 * through on_disable() or its destructor.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/planar_placement.h"
#include "engine/world.h"

namespace engine::physics {

BoxCollider2D::~BoxCollider2D() {
  if (registered_ && physics_) physics_->remove(*this);
}

Rect BoxCollider2D::world_rect() const {
  // On an interface element the layout places the box (canvas units), so it stays on
  // what is drawn wherever anchors, parents and scrolling put the element.
  Vec2 position, scale;
  bool laid_out = false;
  if (const auto* placement = game_object().get<PlanarPlacement>()) laid_out = placement->planar_pose(position, scale);
  if (!laid_out) {
    const Transform& t = transform();
    const Vec3 s = t.lossy_scale();
    const Vec3 p = t.position();
    position = Vec2(p.x, p.y);
    scale = Vec2(s.x, s.y);
  }
  // A negative scale mirrors the offset but must not give a negative size. With size (1, 1),
  // offset (0.5, 0) and scale (-2, 3), the size is (2, 3) and the center lies 1 to the left of the
  // position.
  Vec2 size = glm::abs(size_ * scale);
  Vec2 center = position + offset_ * scale;
  return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

void BoxCollider2D::awake() { physics_ = &world().service<Physics2D>(); }

void BoxCollider2D::on_enable() {
  // Looks the service up here when awake() has not done so yet.
  if (!physics_) awake();
  if (!registered_) physics_->add(*this);
  registered_ = true;
}

void BoxCollider2D::on_disable() {
  if (registered_ && physics_) physics_->remove(*this);
  registered_ = false;
}

void BoxCollider2D::reflect(Reflect<BoxCollider2D>& r) {
  r.name("BoxCollider2D");
  // Reflected as Vec3 with z = 0; the z of a value being set is dropped.
  r.property<Vec3>("size", [](BoxCollider2D& c) { return Vec3(c.size(), 0.0f); },
                   [](BoxCollider2D& c, Vec3 v) { c.set_size({v.x, v.y}); });
  r.property<Vec3>("offset", [](BoxCollider2D& c) { return Vec3(c.offset(), 0.0f); },
                   [](BoxCollider2D& c, Vec3 v) { c.set_offset({v.x, v.y}); });
  r.field("isTrigger", &BoxCollider2D::is_trigger);
}

}  // namespace engine::physics
