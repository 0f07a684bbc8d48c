/*
 * Moves an upright capsule by a requested motion and records what it touched. move first pushes
 * the capsule out of overlaps, then attempts the motion in three parts: up (raised by the step
 * offset when grounded), sideways with sliding, and down again. If the step ends somewhere
 * invalid, it repeats from the same origin without stepping. Mover runs the Bullet sweeps, rays
 * and contact tests, all filtered by blocks. The flags of one move decide, through is_grounded,
 * whether the next one may step.
 */
#include "engine/physics/character_controller.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/detail/backend.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace engine::physics {
namespace {

using detail::Backend;
using detail::from_bt;
using detail::to_bt;

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr uint32_t kInvalidStep = 0x80000000u;  // internal: retry the move without stepping

// attach_standalone gives a collider the single bit of its layer as group, so the lowest set bit
// is the layer: 0x100 gives 8. The mask maps the 32 of an empty group to 0.
int layer_of(const btBroadphaseProxy* p) {
  return std::countr_zero(static_cast<uint32_t>(p->m_collisionFilterGroup)) & 31;
}

// What the capsule may touch: solid colliders of colliding layers, not itself or what
// hangs below it, not the colliders it was told to ignore.
bool blocks(const Backend& b, const btCollisionObject* self, int layer, const btBroadphaseProxy* proxy) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o != self && o->hasContactResponse() && b.layers_collide(layer, layer_of(proxy)) && self->checkCollideWith(o) &&
         !Backend::same_hierarchy(b.object_of(self), b.object_of(o));  // its own carried colliders
}

struct SweepHit {
  bool hit = false;
  float distance = 0.0f;
  Vec3 normal{0.0f};
  Vec3 point{0.0f};
};

struct CapsuleSweep final : btCollisionWorld::ConvexResultCallback {
  CapsuleSweep(const Backend& b, const btCollisionObject* self, int layer, const Vec3& dir)
      : backend(b), self(self), layer(layer), dir(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(backend, self, layer, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
    btVector3 n = in_world ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Vec3 nn = from_bt(n);
    // Returning the old fraction discards the hit, so a capsule already touching a wall can still
    // leave it or move along it.
    if (glm::dot(nn, dir) >= 0.0f) return m_closestHitFraction;  // moving away from it
    m_closestHitFraction = r.m_hitFraction;
    normal = glm::normalize(nn);
    point = from_bt(r.m_hitPointLocal);  // world space for sweeps
    found = true;
    return r.m_hitFraction;
  }
  const Backend& backend;
  const btCollisionObject* self;
  int layer;
  Vec3 dir;
  Vec3 normal{0.0f};
  Vec3 point{0.0f};
  bool found = false;
};

struct SurfaceRay final : btCollisionWorld::RayResultCallback {
  SurfaceRay(const Backend& b, const btCollisionObject* self, int layer) : backend(b), self(self), layer(layer) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(backend, self, layer, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = from_bt(in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    return r.m_hitFraction;
  }
  const Backend& backend;
  const btCollisionObject* self;
  int layer;
  Vec3 normal{0.0f};
};

// Keeps the deepest overlap of self as a push that would undo it; count also includes the
// shallower ones. Contacts less than 0.0001 deep are ignored so resting contact does not count.
struct Penetrations final : btCollisionWorld::ContactResultCallback {
  Penetrations(const Backend& b, const btCollisionObject* self, int layer) : backend(b), self(self), layer(layer) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return blocks(backend, self, layer, proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = cp.getDistance();
    if (d >= -1e-4f) return 0;
    ++count;
    if (d >= deepest) return 0;  // one contact per round: summing them would overshoot
    deepest = d;
    Vec3 n = from_bt(cp.m_normalWorldOnB);  // from B toward A
    // The normal points toward A, so it is reversed when self is B. A distance of -0.02 gives a
    // push of length 0.02.
    push = (w0->getCollisionObject() == self ? n : -n) * (-d);
    return 0;
  }
  const Backend& backend;
  const btCollisionObject* self;
  int layer;
  Vec3 push{0.0f};
  float deepest = 0.0f;
  int count = 0;
};

class Mover {
 public:
  // Bullet's capsule height is the distance between the cap centres: height 2 and radius 0.5 give
  // 1.
  Mover(Backend& b, btCollisionObject* self, int layer, float radius, float height, float skin)
      : backend_(b), self_(self), layer_(layer), shape_(radius, std::max(height - 2.0f * radius, 0.0f)), skin_(skin) {}

  SweepHit sweep(const Vec3& from, const Vec3& dir, float distance) {
    SweepHit out;
    CapsuleSweep cb(backend_, self_, layer_, dir);
    btTransform a(btQuaternion::getIdentity(), to_bt(from));
    btTransform b(btQuaternion::getIdentity(), to_bt(from + dir * distance));
    backend_.dynamics->convexSweepTest(&shape_, a, b, cb);
    if (cb.found) {
      out.hit = true;
      out.distance = cb.m_closestHitFraction * distance;
      out.normal = cb.normal;
      out.point = cb.point;
    }
    return out;
  }

  // The face under a contact: an edge touched by the rounded bottom reports a slanted
  // normal, while the face just past it (toward the motion) tells whether it can be stood on.
  Vec3 surface_normal(const SweepHit& h, const Vec3& ahead) {
    // ahead is a unit vector. The ray starts 0.05 above and 0.02 past the contact and ends 0.10
    // below it; if it hits nothing, the contact's own normal is used.
    Vec3 from = h.point + ahead * 0.02f + Vec3(0, 0.05f, 0);
    SurfaceRay cb(backend_, self_, layer_);
    backend_.dynamics->rayTest(to_bt(from), to_bt(from - Vec3(0, 0.15f, 0)), cb);
    return cb.hasHit() ? glm::normalize(cb.normal) : h.normal;
  }

  // Moves straight along a vertical or free direction, stopping skin short of a hit.
  // `snap` extends the reach: a hit within it is followed, a miss moves only `distance`.
  SweepHit move_straight(Vec3& pos, const Vec3& dir, float distance, float snap = 0.0f) {
    // With distance 0.1, snap 0.3 and skin 0.08 the sweep covers 0.48. A hit at 0.38 moves the
    // capsule 0.30, while a hit closer than the skin moves it by nothing instead of backwards.
    SweepHit h = sweep(pos, dir, distance + snap + skin_);
    float travel = h.hit ? std::max(0.0f, h.distance - skin_) : distance;
    pos += dir * std::min(travel, distance + snap);
    return h;
  }

  // Collide and slide; steep surfaces act as vertical walls so they cannot be climbed.
  bool slide(Vec3& pos, const Vec3& motion, float min_walkable_y) {
    bool touched = false;
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = glm::length(remaining);
      if (len < 1e-5f) break;
      Vec3 dir = remaining / len;
      SweepHit h = move_straight(pos, dir, len);
      if (!h.hit || h.distance - skin_ >= len) break;
      touched = true;
      float travelled = std::max(0.0f, h.distance - skin_);
      Vec3 left = dir * (len - travelled);
      Vec3 n = h.normal;
      if (n.y < min_walkable_y) {
        // Flattening a too steep normal removes any upward slide. A normal with no horizontal
        // part, such as a flat ceiling's, leaves no wall to slide along and ends the loop.
        n.y = 0.0f;
        float nl = glm::length(n);
        if (nl < 1e-4f) break;
        n /= nl;
      }
      // Removes the part that goes into the surface. For left (1, 0, 0) and n (-0.6, 0.8, 0) the
      // rest is (0.64, 0.48, 0), which climbs the slope.
      remaining = left - n * glm::dot(left, n);
      if (glm::dot(remaining, motion) <= 0.0f) break;  // would turn back: stop in the corner
    }
    return touched;
  }

  void recover(Vec3& pos) {
    for (int i = 0; i < kRecoverIterations; ++i) {
      // contactTest reads the pose from the object, so each round has to place it at the corrected
      // position first.
      self_->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(pos)));
      Penetrations cb(backend_, self_, layer_);
      backend_.dynamics->contactTest(self_, cb);
      if (cb.count == 0) break;
      pos += cb.push;
    }
  }

 private:
  Backend& backend_;
  btCollisionObject* self_;
  int layer_;
  btCapsuleShape shape_;
  float skin_;
};

}  // namespace

CharacterController::CharacterController() = default;

uint32_t CharacterController::move(const Vec3& motion) {
  if (!is_active_and_enabled()) return flags_;
  if (glm::length(motion) < min_move_distance_) return flags_;
  Backend& b = physics().backend();
  b.sync();
  btCollisionObject* self = state().object.get();
  if (!self) return flags_;

  const Vec3 offset = center();
  const Vec3 start = transform().position() + offset;
  const float r = std::max(radius(), 0.01f);
  const float h = std::max(height(), 2.0f * r);
  // For a limit of 45 degrees this is about 0.707; the small margin lets a slope exactly at the
  // limit pass.
  const float min_walkable_y = std::cos(slope_limit_ * math::kDeg2Rad) - 1e-4f;
  Mover mover(b, self, game_object().layer(), r, h, skin_width_);

  Vec3 origin = start;
  mover.recover(origin);
  const float feet = origin.y - 0.5f * h;

  const float up = std::max(motion.y, 0.0f);
  const float down = std::max(-motion.y, 0.0f);
  const Vec3 side(motion.x, 0.0f, motion.z);
  const bool moving_sideways = glm::length(side) > 1e-6f;

  // Tries the whole motion from origin and overwrites pos, so a second call starts afresh.
  auto attempt = [&](float step, Vec3& pos) -> uint32_t {
    uint32_t flags = kCollidedNone;
    pos = origin;
    float climbed = 0.0f;
    if (up + step > 0.0f) {
      float before = pos.y;
      SweepHit hit = mover.move_straight(pos, math::kUp, up + step);
      if (hit.hit && up > 0.0f && pos.y - before < up + step) flags |= kCollidedAbove;
      climbed = std::max(0.0f, pos.y - before - up);
    }
    if (moving_sideways && mover.slide(pos, side, min_walkable_y)) flags |= kCollidedSides;
    // The step rise is undone on the way down. With step 0.3, no upward motion and down 0.05, drop
    // is 0.35: over empty space the capsule ends 0.05 lower, yet it follows ground up to 0.3
    // further down.
    float drop = down + climbed;
    if (drop > 0.0f) {
      // While stepping, ground up to one more step below is followed, so walking down a
      // slope or a stair keeps the capsule on it.
      SweepHit hit = mover.move_straight(pos, math::kDown, drop, step);
      if (hit.hit) {
        flags |= kCollidedBelow;
        // A step lands on something no higher than the step offset that can be stood on.
        if (step > 0.0f && hit.point.y > feet + step + 0.01f) flags |= kInvalidStep;
        // side is not zero here, because step is positive only when moving sideways. The ray is
        // used only if the contact normal alone looks too steep.
        if (step > 0.0f && hit.normal.y < min_walkable_y &&
            mover.surface_normal(hit, glm::normalize(side)).y < min_walkable_y)
          flags |= kInvalidStep;
      }
    }
    return flags;
  };

  Vec3 pos;
  // Grounded means the previous move touched ground, so a capsule in the air does not climb steps.
  float step = (moving_sideways && is_grounded()) ? step_offset_ : 0.0f;
  uint32_t flags = attempt(step, pos);
  if (flags & kInvalidStep) flags = attempt(0.0f, pos);
  flags &= ~kInvalidStep;

  // Resting on the ground without moving down still counts as grounded.
  if (!(flags & kCollidedBelow) && motion.y <= 0.0f) {
    // Moves leave a gap of skin width above the ground, so the probe has to reach past it; it does
    // not change pos.
    SweepHit ground = mover.sweep(pos, math::kDown, 2.0f * skin_width_);
    if (ground.hit) flags |= kCollidedBelow;
  }

  // The collision object and its bounds are updated at once, so that queries before the next
  // simulation step find the capsule in its new place.
  self->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(pos)));
  b.dynamics->updateSingleAabb(self);
  transform().set_position(pos - offset);
  float dt = world().time().delta_time;
  velocity_ = dt > 0.0f ? (pos - start) / dt : Vec3(0.0f);
  flags_ = flags;
  return flags_;
}

void CharacterController::reflect(Reflect<CharacterController>& r) {
  r.name("CharacterController");
  r.property<float>("height", [](CharacterController& c) { return c.height(); },
                    [](CharacterController& c, float v) { c.set_height(v); });
  r.property<float>("radius", [](CharacterController& c) { return c.radius(); },
                    [](CharacterController& c, float v) { c.set_radius(v); });
  r.property<float>("slopeLimit", [](CharacterController& c) { return c.slope_limit(); },
                    [](CharacterController& c, float v) { c.set_slope_limit(v); });
  r.property<float>("stepOffset", [](CharacterController& c) { return c.step_offset(); },
                    [](CharacterController& c, float v) { c.set_step_offset(v); });
  r.property<bool>("isGrounded", [](CharacterController& c) { return c.is_grounded(); }, {});
}

}  // namespace engine::physics
