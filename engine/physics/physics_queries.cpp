// Ray, sphere and overlap queries of PhysicsWorld.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/backend.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

using detail::Backend;
using detail::from_bt;
using detail::to_bt;

// Bullet needs a finite segment; this is far beyond any map.
constexpr float kMaxQueryDistance = 100000.0f;

// Tests the proxy's group against the query mask and leaves the proxy's own filter mask out of it,
// so which layers collide with each other has no bearing on queries. Triggers are recognised by
// their lack of contact response.
bool passes(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
  if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
  if (triggers == QueryTriggers::Ignore) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o->hasContactResponse()) return false;
  }
  return true;
}

// Bullet puts a compound's child index in m_triangleIndex, and for a plain mesh the same field is
// a triangle number. collider_of receives the value together with the object, and -1 means no part
// was reported.
int child_of(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Bullet reports some normals in the object's frame; those need only its rotation, not its
// translation.
btVector3 world_normal(const btCollisionObject* o, const btVector3& n, bool in_world) {
  return in_world ? n : o->getWorldTransform().getBasis() * n;
}

// One object against the ray: boxes, spheres and capsules analytically (several times
// faster than Bullet's general convex cast, and exact at grazing angles where that cast
// reports hits that are not there), meshes and compounds through Bullet. A ray that
// starts inside a box, sphere or capsule does not hit it.
struct ShapeHit {
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};
  int child = -1;
};

struct SingleRay final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
    // Refuses anything not nearer than the hit already kept, so the last one stored is the
    // nearest. Returning the unchanged fraction lets Bullet go on searching.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // hasHit() tests this pointer, so ray_object would take the hit for a miss if it were not
    // stored.
    m_collisionObject = r.m_collisionObject;
    normal = world_normal(r.m_collisionObject, r.m_hitNormalLocal, in_world);
    child = child_of(r.m_localShapeInfo);
    return r.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
  int child = -1;
};

// Slab test: each axis gives the stretch of the ray between two opposite faces, and the ray hits
// where the three stretches overlap. With half extent 1 and a ray from x = -5 along +x, the x
// stretch is 4..6, so the hit is at 4 with normal -x; a length of 10 makes the fraction 0.4.
bool ray_box(const btTransform& t, const btVector3& half, const btVector3& from, const btVector3& dir, float length,
             ShapeHit& out) {
  const btMatrix3x3& basis = t.getBasis();
  // Vector times matrix multiplies by the transpose, which for a rotation is the inverse.
  btVector3 o = (from - t.getOrigin()) * basis;  // into the box's frame
  btVector3 d = dir * basis;
  float t_near = -BT_LARGE_FLOAT, t_far = BT_LARGE_FLOAT;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them: it either lies between them and the axis
    // sets no limit, or it misses. This also keeps the division below away from zero.
    if (std::abs(d[i]) < 1e-9f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
    float s = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // The box is entered at the last of the near faces, so the axis with the largest entry
    // distance supplies the normal.
    if (t1 > t_near) {
      t_near = t1;
      axis = i;
      sign = s;
    }
    t_far = std::min(t_far, t2);
    if (t_near > t_far) return false;
  }
  // A negative entry distance means the ray starts inside the box or has it behind; a start
  // exactly on a face it points into still hits, at 0.
  if (axis < 0 || t_near < 0.0f || t_near > length) return false;
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  out.fraction = t_near / length;
  out.normal = basis * n;
  return true;
}

// Solves the quadratic for a unit dir, which makes its leading coefficient 1; a longer dir would
// give wrong distances. With radius 1 and a start 5 units from the centre, aimed at it, b = -5, c
// = 24 and disc = 1, so t = 4.
bool ray_sphere(const btVector3& center, float radius, const btVector3& from, const btVector3& dir, float length,
                ShapeHit& out) {
  btVector3 m = from - center;
  float b = m.dot(dir);
  float c = m.length2() - radius * radius;
  if (c <= 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;   // pointing away
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  // The smaller root is the entry point. It cannot be negative, because c > 0 keeps the square
  // root below -b.
  float t = -b - std::sqrt(disc);
  if (t > length) return false;
  out.fraction = t / length;
  out.normal = (m + dir * t) / radius;
  return true;
}

// Takes the nearest hit among the cylinder side and two spheres at the ends of the core segment,
// in the capsule's own frame. Example: half 1, radius 0.5, a ray down the axis from height 4. The
// side is skipped, the upper cap gives b = -3, cc = 8.75, disc = 0.25 and ts = 2.5, which is
// height 1.5, and the lower cap's 4.5 loses.
bool ray_capsule(const btTransform& t, const btCapsuleShape& shape, const btVector3& from, const btVector3& dir,
                 float length, ShapeHit& out) {
  const int axis = shape.getUpAxis();
  const float half = shape.getHalfHeight(), r = shape.getRadius();
  const btMatrix3x3& basis = t.getBasis();
  btVector3 o = (from - t.getOrigin()) * basis;
  btVector3 d = dir * basis;
  btVector3 on_axis(0, 0, 0);
  // Nearest point of the core segment to the start; being within the radius of it is being inside
  // the capsule.
  on_axis[axis] = std::clamp(o[axis], -half, half);
  if ((o - on_axis).length2() <= r * r) return false;  // starts inside
  // Stands for no hit: it exceeds any length segment() lets through, so the check after the caps
  // rejects it.
  float best = BT_LARGE_FLOAT;
  btVector3 normal(0, 0, 0);
  // The two axes across the capsule, found by wrapping round: up axis 1 gives 2 and 0.
  const int i1 = (axis + 1) % 3, i2 = (axis + 2) % 3;
  // Squared length of the direction's part across the axis. It is below 1 for a slanted ray, so
  // unlike the sphere test this quadratic has to divide by it; near zero the ray runs along the
  // axis and only the caps can be hit.
  float a = d[i1] * d[i1] + d[i2] * d[i2];
  if (a > 1e-12f) {  // the side: an infinite cylinder, kept between the caps
    float b = o[i1] * d[i1] + o[i2] * d[i2];
    float c = o[i1] * o[i1] + o[i2] * o[i2] - r * r;
    float disc = b * b - a * c;
    if (disc >= 0.0f) {
      float tc = (-b - std::sqrt(disc)) / a;
      if (tc >= 0.0f && std::abs(o[axis] + tc * d[axis]) <= half) {
        best = tc;
        normal = o + d * tc;
        normal[axis] = 0.0f;
      }
    }
  }
  for (float side : {-1.0f, 1.0f}) {  // the caps; a hit on a cap's inner half is never nearest
    btVector3 c(0, 0, 0);
    c[axis] = side * half;
    btVector3 m = o - c;
    float b = m.dot(d), cc = m.length2() - r * r;
    float disc = b * b - cc;
    if (cc <= 0.0f || b > 0.0f || disc < 0.0f) continue;
    float ts = -b - std::sqrt(disc);
    if (ts < best) {
      best = ts;
      normal = m + d * ts;
    }
  }
  if (best > length) return false;
  out.fraction = best / length;
  // The vector runs from the axis or a cap centre to the surface, so its length is r and the
  // division makes it a unit vector.
  out.normal = basis * (normal / r);
  return true;
}

// The shape type decides each cast below, so a new case must pair the type with its exact Bullet
// class. Only the default branch sets out.child; the analytic shapes leave it at -1.
bool ray_object(const btCollisionObject* o, const btVector3& from, const btVector3& to, const btVector3& dir,
                float length, ShapeHit& out) {
  const btCollisionShape* shape = o->getCollisionShape();
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // Bullet stores box extents reduced by the collision margin, so the margin is added back to
      // get the true faces.
      return ray_box(o->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from,
                     dir, length, out);
    case CAPSULE_SHAPE_PROXYTYPE:
      return ray_capsule(o->getWorldTransform(), *static_cast<const btCapsuleShape*>(shape), from, dir, length, out);
    case SPHERE_SHAPE_PROXYTYPE:
      return ray_sphere(o->getWorldTransform().getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(),
                        from, dir, length, out);
    default: {
      SingleRay cb;
      btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
      btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, o->getWorldTransform(), cb);
      if (!cb.hasHit()) return false;
      out.fraction = cb.m_closestHitFraction;
      out.normal = cb.normal;
      out.child = cb.child;
      return true;
    }
  }
}

// Walks the broadphase along the ray and hands every candidate hit to `on_hit`.
template <class OnHit>
struct RayProbe final : btBroadphaseRayCallback {
  // Fills in the fields Bullet's tree walk reads from the base class. length must be the distance
  // between from and to, since dir is obtained by dividing by it.
  RayProbe(const btVector3& from, const btVector3& to, float length, uint32_t mask, QueryTriggers triggers,
           OnHit& on_hit)
      : from(from), to(to), length(length), mask(mask), triggers(triggers), on_hit(on_hit) {
    dir = (to - from) / length;
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge finite inverse in place of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // dir is a unit vector, so the limit along the ray is a plain distance.
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!passes(proxy, mask, triggers)) return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ShapeHit h;
    if (ray_object(o, from, to, dir, length, h)) on_hit(o, h);
    // The walk is not shortened after a hit: raycast_all needs the farther objects too, and
    // raycast picks the nearest in its callback.
    return true;
  }
  btVector3 from, to, dir;
  float length;
  uint32_t mask;
  QueryTriggers triggers;
  OnHit& on_hit;
};

struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
  NearestSweep(uint32_t mask, QueryTriggers triggers) : mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
    // Leaves the closest fraction untouched, so the sweep can still find something farther along.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
    // Bullet offers only hits no farther than the current closest fraction, so overwriting the
    // stored hit keeps the nearest.
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    normal = world_normal(r.m_hitCollisionObject, r.m_hitNormalLocal, in_world);
    point = r.m_hitPointLocal;  // Bullet reports the sweep's hit point in world space
    child = child_of(r.m_localShapeInfo);
    return r.m_hitFraction;
  }
  uint32_t mask;
  QueryTriggers triggers;
  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  int child = -1;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const Backend& b, const btCollisionObject* probe, uint32_t mask, QueryTriggers triggers,
           std::vector<Collider*>& out)
      : backend(b), probe(probe), mask(mask), triggers(triggers), out(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Contact points can also be reported for shapes that are close but still apart; a positive
    // distance marks those.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the pair in either order, and the part index has to come from the same
    // side as the object.
    bool probe_first = w0->getCollisionObject() == probe;
    Collider* c = backend.collider_of(probe_first ? w1->getCollisionObject() : w0->getCollisionObject(),
                                      probe_first ? i1 : i0);
    // One collider can produce several contact points but must be listed once.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
  }
  const Backend& backend;
  const btCollisionObject* probe;
  uint32_t mask;
  QueryTriggers triggers;
  std::vector<Collider*>& out;
};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit direction and usable length, or false when the query can hit nothing.
bool segment(const Vec3& origin, const Vec3& direction, float max_distance, Vec3& dir, float& length) {
  // An infinite max_distance is accepted and capped below; a NaN would slip through the cap, so it
  // is refused here.
  if (!finite(origin) || !finite(direction) || std::isnan(max_distance)) return false;
  float len = glm::length(direction);
  // Written as negated comparisons so that a NaN fails them as well as a zero or negative value.
  if (!(len > 1e-12f) || !(max_distance > 0.0f)) return false;
  dir = direction / len;
  length = std::min(max_distance, kMaxQueryDistance);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float max_distance,
                           uint32_t layer_mask, QueryTriggers triggers) {
  Vec3 dir;
  float length;
  if (!segment(origin, direction, max_distance, dir, length)) return false;
  // Colliders may have moved since the last step; without this the ray would test their old
  // places.
  backend_->sync();
  const btCollisionObject* best = nullptr;
  ShapeHit nearest;
  auto keep_nearest = [&](const btCollisionObject* o, const ShapeHit& h) {
    // nearest.fraction starts at 1, so a first hit at the very end of the ray is not smaller and
    // gets in only through the !best test.
    if (h.fraction < nearest.fraction || !best) {
      nearest = h;
      best = o;
    }
  };
  btVector3 from = to_bt(origin), to = to_bt(origin + dir * length);
  RayProbe probe(from, to, length, layer_mask, triggers, keep_nearest);
  backend_->broadphase->rayTest(from, to, probe);
  if (!best) return false;
  Collider* c = backend_->collider_of(best, nearest.child);
  if (!c) return false;
  if (hit) {
    // The fraction is relative to the capped length, not to max_distance: 0.25 of 40 units is 10.
    hit->distance = nearest.fraction * length;
    hit->point = origin + dir * hit->distance;
    hit->normal = glm::normalize(from_bt(nearest.normal));
    hit->collider = c;
    hit->object = &c->game_object();
  }
  return true;
}

// Each Bullet object adds at most one entry, its nearest hit, so a body with several colliders
// along the ray appears once.
int PhysicsWorld::raycast_all(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                              float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  hits.clear();
  Vec3 dir;
  float length;
  if (!segment(origin, direction, max_distance, dir, length)) return 0;
  backend_->sync();
  const Backend& b = *backend_;
  auto collect = [&](const btCollisionObject* o, const ShapeHit& h) {
    Collider* c = b.collider_of(o, h.child);
    if (!c) return;
    RaycastHit r;
    r.distance = h.fraction * length;
    r.point = origin + dir * r.distance;
    r.normal = glm::normalize(from_bt(h.normal));
    r.collider = c;
    r.object = &c->game_object();
    hits.push_back(r);
  };
  btVector3 from = to_bt(origin), to = to_bt(origin + dir * length);
  RayProbe probe(from, to, length, layer_mask, triggers, collect);
  backend_->broadphase->rayTest(from, to, probe);
  // The broadphase visits objects in tree order, not by distance. Hits at equal distance end up in
  // no particular order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit* hit, uint32_t layer_mask,
                            QueryTriggers triggers) {
  Vec3 d = to - from;
  // raycast normalises d itself, so the distance it reports is in world units. Equal end points
  // give a length of 0 and return false.
  return raycast(from, d, hit, glm::length(d), layer_mask, triggers);
}

// Sweeps a sphere and reports the first thing it meets, skipping what it already overlaps at the
// start. hit->distance is how far the centre travels, not the distance to hit->point: a radius 1
// sphere heading straight at a wall 10 units away stops at about 9.
bool PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                               float max_distance, uint32_t layer_mask, QueryTriggers triggers) {
  Vec3 dir;
  float length;
  if (!segment(origin, direction, max_distance, dir, length) || !(radius > 0.0f)) return false;
  backend_->sync();
  btSphereShape sphere(radius);
  NearestSweep cb(layer_mask, triggers);
  btTransform from(btQuaternion::getIdentity(), to_bt(origin));
  btTransform to(btQuaternion::getIdentity(), to_bt(origin + dir * length));
  backend_->dynamics->convexSweepTest(&sphere, from, to, cb);
  if (!cb.object) return false;
  Collider* c = backend_->collider_of(cb.object, cb.child);
  if (!c) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * length;
    hit->point = from_bt(cb.point);
    hit->normal = glm::normalize(from_bt(cb.normal));
    hit->collider = c;
    hit->object = &c->game_object();
  }
  return true;
}

int PhysicsWorld::overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out, uint32_t layer_mask,
                                 QueryTriggers triggers) {
  // Cleared before the arguments are checked, so a refused query also leaves an empty list.
  out.clear();
  if (!(radius > 0.0f) || !finite(center)) return 0;
  backend_->sync();
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it can live on the stack with its shape. Overlaps
  // recognises it by address.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
  Overlaps cb(*backend_, &probe, layer_mask, triggers, out);
  backend_->dynamics->contactTest(&probe, cb);
  return static_cast<int>(out.size());
}

}  // namespace engine::physics
