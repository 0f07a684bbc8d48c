/*
 * Mirrors scene colliders and bodies into a Bullet world, advances it in fixed steps and reports
 * trigger overlaps as enter and exit events. Adding or changing something just sets dirty flags;
 * sync() later rebuilds dirty colliders, then dirty bodies, and pushes moved transforms and
 * changed layers to Bullet. simulate() cuts time into steps, and each step syncs, applies move
 * targets, steps Bullet, writes body poses back, then collects and delivers trigger events. The
 * user index and pointer on a Bullet object lead back to its collider or body. PhysicsWorld is a
 * thin front that owns the Backend.
 */
#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/backend.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"

namespace engine::physics {
namespace detail {

btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
btTransform to_bt(const Vec3& position, const Quat& rotation) { return btTransform(to_bt(rotation), to_bt(position)); }
Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat's constructor takes w first while btQuaternion's takes it last, so the component order has
// to change between the two directions.
Quat from_bt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
// The length of each basis column, so rotation does not affect it: a first column of (0, 2, 0)
// gives an x scale of 2. The result is never negative, so a mirrored axis reads as its positive
// size.
Vec3 scale_of(const Mat4& m) { return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))}; }

namespace {

constexpr int kContactPool = 512;

// The filter group holds one layer bit, and counting trailing zeros turns it back into an index:
// layer 5 is stored as 32, which has five. The unsigned cast keeps layer 31, the sign bit, valid.
// A group of 0 would count 32, and the mask wraps that to 0 so the index stays inside
// layer_matrix.
int layer_of(const btBroadphaseProxy* p) {
  return std::countr_zero(static_cast<uint32_t>(p->m_collisionFilterGroup)) & 31;
}

// A relative tolerance, so rounding in a rotated matrix does not pass for a new scale and force a
// rebuild. At scale (1, 1, 1) the summed difference must exceed 0.00004, at (100, 100, 100) about
// 0.003.
bool scale_differs(const Vec3& a, const Vec3& b) {
  Vec3 d = glm::abs(a - b);
  return d.x + d.y + d.z > 1e-5f * (1.0f + std::abs(b.x) + std::abs(b.y) + std::abs(b.z));
}

// Pairs for the simulation: nothing between two immovable objects, nothing with a
// trigger (triggers find their overlaps themselves), and only layers that collide.
struct LayerFilter final : btOverlapFilterCallback {
  explicit LayerFilter(const Backend& b) : backend(b) {}
  // Once installed, this replaces Bullet's own group and mask test, so the layer matrix alone
  // decides about layers. The hierarchy check comes last because it may have to walk up parents.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return false;
    if (!backend.layers_collide(layer_of(p0), layer_of(p1))) return false;
    // Colliders on a body's children move with it; touching them must not push it.
    return !Backend::same_hierarchy(backend.object_of(o0), backend.object_of(o1));
  }
  const Backend& backend;
};

// Overlaps of one trigger.
struct TriggerContacts final : btCollisionWorld::ContactResultCallback {
  TriggerContacts(const Backend& b, const btCollisionObject* self, int layer, std::vector<Collider*>& found)
      : backend(b), self(self), layer(layer), found(found) {}
  // Overrides the default group and mask test. Unlike LayerFilter it lets immovable objects and
  // other triggers through, so a trigger also finds standing geometry.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && backend.layers_collide(layer, layer_of(proxy));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart. A distance of 0.01 is skipped; 0
    // or -0.01 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The trigger may arrive as either wrapper. The child index must come from the other object's
    // side, or a compound body would be resolved to the wrong collider.
    bool self_first = w0->getCollisionObject() == self;
    const btCollisionObject* other = self_first ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = backend.collider_of(other, self_first ? index1 : index0);
    // One pair can yield several contact points, so the collider is stored once.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const Backend& backend;
  const btCollisionObject* self;
  int layer;
  std::vector<Collider*>& found;
};

}  // namespace

Backend::Backend(World& w) : world(w) {
  // Bullet keeps pools of contact manifolds and collision algorithms (4096 each by default,
  // about 4 MB); past the pools it takes memory from the heap as it needs, so they only
  // hold the usual case: 512 each, half a megabyte.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to the four objects made above, so they have to outlive it.
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(btVector3(0, -9.81f, 0));
  dynamics->setForceUpdateAllAabbs(false);  // moved static colliders update their own bounds
  filter = std::make_unique<LayerFilter>(*this);
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
  // All bits set: every layer collides with every other until set_layer_collision() clears a pair.
  std::fill(std::begin(layer_matrix), std::end(layer_matrix), 0xFFFFFFFFu);
}

// remove() erases its argument from the list, which is what ends these loops. Bodies go first;
// that releases their children, so the colliders then have no compound left to leave.
Backend::~Backend() {
  while (!bodies.empty()) remove(*bodies.back());
  while (!colliders.empty()) remove(*colliders.back());
  // The world goes before the parts it points at. Resetting it here also puts it ahead of the
  // filter, which is declared later and would otherwise be destroyed first.
  dynamics.reset();
  solver.reset();
  broadphase.reset();
  dispatcher.reset();
  config.reset();
}

// A collider carried by a body yields the whole body's object. Null means nothing has been built
// yet, as between add() and the next rebuild, so callers must check.
btCollisionObject* Backend::bt_object(const Collider& c) const {
  const ColliderState& s = c.state();
  if (s.object) return s.object.get();
  if (s.body) return s.body->state().body.get();
  return nullptr;
}

Collider* Backend::collider_of(const btCollisionObject* o, int child_index) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kOwnerBody) {
    auto& children = static_cast<RigidBody*>(o->getUserPointer())->state().children;
    if (children.empty()) return nullptr;
    // Some Bullet callbacks give no usable child index, for instance -1. The first child then
    // stands for the body, so a body with children still resolves to a collider.
    if (child_index < 0 || child_index >= static_cast<int>(children.size())) child_index = 0;
    return children[child_index];
  }
  return nullptr;
}

const GameObject* Backend::object_of(const btCollisionObject* o) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kOwnerCollider) return &static_cast<Collider*>(o->getUserPointer())->game_object();
  if (o->getUserIndex() == kOwnerBody) return &static_cast<RigidBody*>(o->getUserPointer())->game_object();
  return nullptr;
}

// Tested both ways because either object may be the ancestor. A null object shares no hierarchy,
// so it does not block a pair.
bool Backend::same_hierarchy(const GameObject* a, const GameObject* b) {
  return a && b && (a->is_child_of(*b) || b->is_child_of(*a));
}

// ---------------------------------------------------------------------------
// Registration

void Backend::add(Collider& c) {
  // Only queues the collider; its shape and Bullet object are made by the next rebuild(). Adding
  // it twice has no effect.
  ColliderState& s = c.state();
  if (s.registered) return;
  s.registered = true;
  s.dirty = true;
  s.transform = &c.transform();
  s.object_of = &c.game_object();
  colliders.push_back(&c);
  structure_dirty = true;
}

void Backend::remove(Collider& c) {
  ColliderState& s = c.state();
  if (!s.registered) return;
  detach(c);
  s.registered = false;
  s.dirty = true;
  // Dropped without exit events, so a trigger that is added again reports enter for whatever it
  // still overlaps.
  s.touching.clear();
  std::erase(colliders, &c);
}

void Backend::add(RigidBody& b) {
  BodyState& s = b.state();
  if (s.registered) return;
  s.registered = true;
  s.dirty = true;
  bodies.push_back(&b);
  // Colliders on the same object may already stand alone in the world. Marking them dirty makes
  // rebuild() move them into this body's compound.
  for (Collider* c : colliders)
    if (&c->game_object() == &b.game_object()) mark_dirty(*c);
  structure_dirty = true;
}

void Backend::remove(RigidBody& b) {
  BodyState& s = b.state();
  if (!s.registered) return;
  remove_body_from_world(b);
  // The children stay registered. With the link gone and the dirty flag set, the next rebuild()
  // gives them standalone objects or another registered body.
  for (Collider* c : s.children) {
    c->state().body = nullptr;
    mark_dirty(*c);
  }
  s.children.clear();
  s.registered = false;
  std::erase(bodies, &b);
  structure_dirty = true;
}

// Setting flags is cheap, so several changes before the next sync cost one rebuild.
void Backend::mark_dirty(Collider& c) {
  c.state().dirty = true;
  structure_dirty = true;
}

void Backend::mark_dirty(RigidBody& b) {
  b.state().dirty = true;
  structure_dirty = true;
}

void Backend::detach(Collider& c) {
  ColliderState& s = c.state();
  if (s.body) {
    RigidBody* b = s.body;
    remove_body_from_world(*b);  // the compound points at this collider's shape
    std::erase(b->state().children, &c);
    s.body = nullptr;
    // The body is out of the world now and has to be rebuilt from its remaining children.
    mark_dirty(*b);
  }
  if (s.object) {
    wake_around(s.object.get());  // what rested on it must fall
    // Clears the links on the partners' side before the object is freed, so none of them keeps a
    // pointer to it. The ignored list itself stays, which lets apply_ignores() set the links again
    // on a new object.
    for (Collider* other : s.ignored)
      if (btCollisionObject* o = bt_object(*other)) o->setIgnoreCollisionCheck(s.object.get(), false);
    dynamics->removeCollisionObject(s.object.get());
    s.object.reset();
    if (s.scan_index >= 0) {
      size_t i = static_cast<size_t>(s.scan_index);
      // Removes the entry by moving the last one into its place, so no other index shifts. With
      // five entries, removing index 1 moves entry 4 there and its collider's scan_index becomes
      // 1.
      if (i + 1 != scan.size()) {
        scan[i] = scan.back();
        scan[i].collider->state().scan_index = s.scan_index;
      }
      scan.pop_back();
      s.scan_index = -1;
    }
  }
  s.in_world = false;
}

namespace {
struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
    return true;
  }
};
}  // namespace

void Backend::wake_around(const btCollisionObject* o) {
  btVector3 lo, hi;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
  btVector3 margin(0.05f, 0.05f, 0.05f);
  WakeBodies cb;
  broadphase->aabbTest(lo - margin, hi + margin, cb);
}

// Edits the lists on both sides but not Bullet's links. detach() reads these lists to clear those
// links, so it has to run first.
void Backend::forget(Collider& c) {
  for (Collider* other : c.state().ignored) std::erase(other->state().ignored, &c);
  c.state().ignored.clear();
}

void Backend::apply_ignores(Collider& c) {
  btCollisionObject* mine = bt_object(c);
  if (!mine) return;
  for (Collider* other : c.state().ignored) {
    btCollisionObject* theirs = bt_object(*other);
    // Skips a partner with no Bullet object yet, and one that shares this collider's body, where
    // both resolve to the same object.
    if (!theirs || theirs == mine) continue;
    mine->setIgnoreCollisionCheck(theirs, true);
    theirs->setIgnoreCollisionCheck(mine, true);
    // A pair found before the link was set may already hold contacts. Removing it ends them now
    // instead of when the two drift apart.
    if (mine->getBroadphaseHandle() && theirs->getBroadphaseHandle())
      dynamics->getPairCache()->removeOverlappingPair(mine->getBroadphaseHandle(), theirs->getBroadphaseHandle(),
                                                      dispatcher.get());
  }
}

// ---------------------------------------------------------------------------
// Keeping Bullet in step with the scene

void Backend::rebuild() {
  // Cleared first, so anything marked dirty during the pass requests another one.
  structure_dirty = false;
  int rebuilt = 0;
  for (Collider* c : colliders) {
    ColliderState& s = c->state();
    if (!s.dirty) continue;
    ++rebuilt;
    detach(*c);
    build_shape(*c);
    RigidBody* rb = nullptr;
    // Triggers, meshes and upright shapes stay standalone even on an object with a body.
    // update_triggers() relies on this, as it tests the trigger's own object.
    if (!c->is_trigger() && c->shape() != Collider::Shape::Mesh && !c->keeps_upright())
      if (RigidBody* candidate = c->game_object().get<RigidBody>(); candidate && candidate->state().registered)
        rb = candidate;
    if (rb) {
      s.body = rb;
      // The position in this list doubles as the child index in the compound, which collider_of()
      // uses to map a hit back.
      rb->state().children.push_back(c);
      rb->state().dirty = true;
    } else {
      attach_standalone(*c);
    }
    s.dirty = false;
  }
  // Bodies come after the colliders, because the loop above fills their child lists and marks them
  // dirty.
  for (RigidBody* b : bodies)
    if (b->state().dirty) rebuild_body(*b);
  // A scene's worth of new colliders: balance the bounding-volume trees at once instead of
  // over the next steps, so queries are fast right after a load.
  if (rebuilt >= 16) static_cast<btDbvtBroadphase*>(broadphase.get())->optimize();
}

void Backend::sync_collider(Collider& c, bool bounds_now) {
  ColliderState& s = c.state();
  btCollisionObject* o = s.object.get();
  // Colliders inside a body have no object of their own; sync_body() moves them with the body.
  if (!o) return;
  int layer = c.game_object().layer();
  // The layer is held in the state, the scan entry and the broadphase group. All three change
  // together, or the scan would find a difference on every pass.
  if (layer != s.layer) {
    s.layer = layer;
    scan[static_cast<size_t>(s.scan_index)].layer = layer;
    o->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(physics::layer_bit(layer));
    dynamics->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher.get());
  }
  const Mat4& m = c.transform().local_to_world();
  if (std::memcmp(&m, &s.matrix, sizeof(Mat4)) == 0) return;
  // The scale is baked into the shape, so a new one needs a rebuild, not a move. sync() runs that
  // rebuild before it returns.
  if (scale_differs(scale_of(m), s.scale)) {
    mark_dirty(c);
    return;
  }
  s.matrix = m;
  scan[static_cast<size_t>(s.scan_index)].matrix = m;
  if (!s.moved) wake_around(o);  // bodies asleep on it while it was static
  o->setWorldTransform(standalone_transform(c));
  if (!s.moved) {
    // A collider that moves behaves as kinematic from now on and never sleeps. Bullet
    // then keeps awake every body that touches it, so later moves need no wake-up
    // query (one per moved collider per step: hit boxes riding a soldier's pose).
    s.moved = true;
    o->setCollisionFlags((o->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  // Moved colliders never sleep, so a step about to run refreshes their bounds itself.
  if (bounds_now) dynamics->updateSingleAabb(o);
}

void Backend::sync_body(RigidBody& b) {
  BodyState& s = b.state();
  btRigidBody* body = s.body.get();
  if (!body) return;
  int layer = b.game_object().layer();
  if (layer != s.layer) {
    s.layer = layer;
    body->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(physics::layer_bit(layer));
    dynamics->getPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(), dispatcher.get());
  }
  const Mat4& m = b.transform().local_to_world();
  // write_back() stores the matrix it produced, so a difference here means the scene moved the
  // body, not the simulation.
  if (std::memcmp(&m, &s.matrix, sizeof(Mat4)) == 0) return;
  Vec3 old_scale = scale_of(s.matrix);
  s.matrix = m;
  if (scale_differs(scale_of(m), old_scale)) {
    // Each child's shape has the old scale baked in, so all of them are rebuilt along with the
    // compound.
    for (Collider* c : s.children) mark_dirty(*c);
    mark_dirty(b);
    return;
  }
  // The rotation comes from the transform because the matrix columns also carry scale.
  btTransform t = to_bt(Vec3(m[3]), b.transform().rotation());
  body->setWorldTransform(t);
  if (!body->isKinematicObject()) body->setInterpolationWorldTransform(t);  // a teleport
  body->activate(true);
  dynamics->updateSingleAabb(body);
}

void Backend::sync(bool before_step) {
  if (structure_dirty) rebuild();
  // sync_collider() may mark things dirty but does not add or remove scan entries, so the loop can
  // hold a reference into the array.
  for (size_t i = 0; i < scan.size(); ++i) {
    ScanEntry& e = scan[i];
    const uint32_t version = e.transform->version();
    if (version == e.version && e.object->layer() == e.layer) continue;
    // Stored before the matrix comparison, so a version that rose without changing the matrix
    // costs one comparison, not one per query.
    e.version = version;
    if (e.object->layer() == e.layer && std::memcmp(&e.transform->local_to_world(), &e.matrix, sizeof(Mat4)) == 0)
      continue;
    sync_collider(*e.collider, !before_step);
  }
  for (RigidBody* b : bodies) sync_body(*b);
  if (structure_dirty) rebuild();  // scale changes found above
}

// ---------------------------------------------------------------------------
// Simulation

void Backend::simulate(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(dt > 0.0f)) return;
  accumulator += dt;
  int steps = 0;
  const double tolerance = 1e-6;  // 1/60 s frames must give exactly one step each
  // Time short of a full step waits in the accumulator. With 1/60 s steps, a 0.016 s frame runs
  // none; a second one brings the total to 0.032, runs one step and leaves about 0.0153.
  while (accumulator + tolerance >= fixed_step) {
    // At the cap the remaining time is dropped, so one slow frame cannot burden the next. With the
    // defaults, 0.2 s asks for 12 steps: 8 run and about 0.067 s is lost.
    if (steps == max_steps) {
      accumulator = 0.0;
      break;
    }
    accumulator -= fixed_step;
    step_once(fixed_step);
    ++steps;
  }
  // The tolerance may start a step slightly early and leave a tiny negative remainder.
  if (accumulator < 0.0) accumulator = 0.0;
}

void Backend::step_once(float dt) {
  sync(true);
  for (RigidBody* b : bodies) {
    BodyState& s = b->state();
    btRigidBody* body = s.body.get();
    if (!body || (!s.target_position && !s.target_rotation)) continue;
    // Starts from the current pose, so a target for position alone keeps the rotation, and the
    // reverse.
    btTransform t = body->getWorldTransform();
    if (s.target_position) t.setOrigin(to_bt(*s.target_position));
    if (s.target_rotation) t.setRotation(to_bt(*s.target_rotation));
    body->setWorldTransform(t);
    // A kinematic body keeps its old interpolation transform, because Bullet derives its velocity
    // from the difference over the step and uses it to push what it touches.
    if (!body->isKinematicObject()) body->setInterpolationWorldTransform(t);
    body->activate(true);
  }
  // With zero substeps Bullet advances exactly dt once. Its own time splitting is not wanted, as
  // simulate() already does that.
  dynamics->stepSimulation(dt, 0, dt);
  write_back();
  update_triggers();
  deliver_events();
}

void Backend::write_back() {
  for (RigidBody* b : bodies) {
    BodyState& s = b->state();
    btRigidBody* body = s.body.get();
    if (!body) continue;
    // Read before the reset below. A target lasts one step, so later steps in the same frame run
    // without it.
    bool targeted = s.target_position || s.target_rotation;
    s.target_position.reset();
    s.target_rotation.reset();
    // A kinematic body without a target follows its transform and has nothing to write; a sleeping
    // dynamic body has not moved.
    if (body->isKinematicObject() ? !targeted : !body->isActive()) continue;
    const btTransform& t = body->getWorldTransform();
    b->transform().set_position_and_rotation(from_bt(t.getOrigin()), from_bt(t.getRotation()));
    // Read back from the transform so that the next sync_body() finds identical bytes. Otherwise
    // it would take the result for a teleport and wake the body on every step.
    s.matrix = b->transform().local_to_world();
  }
}

void Backend::update_triggers() {
  for (Collider* c : colliders) {
    ColliderState& s = c->state();
    if (!c->is_trigger() || !s.object) continue;
    found.clear();
    TriggerContacts cb(*this, s.object.get(), s.layer, found);
    dynamics->contactTest(s.object.get(), cb);
    // Compares the last overlaps with the new ones by marking. If A and B were touching and B and
    // C are found now, B is marked and kept, C is added with an enter event, and A stays unmarked
    // and gets an exit.
    for (Touch& t : s.touching) t.seen = false;
    for (Collider* other : found) {
      if (&other->game_object() == &c->game_object()) continue;
      auto it = std::find_if(s.touching.begin(), s.touching.end(), [&](const Touch& t) { return t.collider.get() == other; });
      if (it != s.touching.end()) {
        it->seen = true;
        continue;
      }
      s.touching.push_back({Ref<Collider>(other), ObjectRef(other->game_object()), true});
      // Queued, not sent from here: a handler may add or remove colliders, which would disturb the
      // loop over that list.
      events.push_back({Ref<Collider>(c), Ref<Collider>(other), ObjectRef(c->game_object()),
                        ObjectRef(other->game_object()), true});
    }
    for (auto it = s.touching.begin(); it != s.touching.end();) {
      if (it->seen) {
        ++it;
        continue;
      }
      // Uses the object reference saved on entry, so the exit can be raised without going through
      // the collider, which may be gone.
      events.push_back({Ref<Collider>(c), it->collider, ObjectRef(c->game_object()), it->object, false});
      it = s.touching.erase(it);
    }
  }
}

void Backend::deliver_events() {
  // Handlers may step or query again; events raised meanwhile wait for the next delivery.
  if (events.empty() || in_delivery) return;
  in_delivery = true;
  std::vector<TriggerEvent>& batch = delivering;
  // The swap leaves events empty for whatever the handlers raise, and both vectors keep their
  // capacity between steps.
  batch.swap(events);
  for (const TriggerEvent& e : batch) {
    const char* name = e.enter ? "OnTriggerEnter" : "OnTriggerExit";
    GameObject* trigger_object = e.trigger_object.get();
    GameObject* other_object = e.other_object.get();
    if (!trigger_object || !other_object) continue;  // a destroyed object gets no event
    trigger_object->send_message(name, Value(e.other_object), SendMode::DontRequireReceiver);
    // Resolved after the message has been handled, and checked again, since a handler may have
    // changed what exists.
    Collider* trigger = e.trigger.get();
    Collider* other = e.other.get();
    if (trigger && other) {
      auto& slot = e.enter ? trigger->on_trigger_enter : trigger->on_trigger_exit;
      if (slot) slot(*other);
    }
    if (other && !other->is_trigger())  // a trigger on the other side reports for itself
      if (GameObject* o = e.other_object.get()) o->send_message(name, Value(e.trigger_object), SendMode::DontRequireReceiver);
  }
  batch.clear();
  in_delivery = false;
}

}  // namespace detail

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : backend_(std::make_unique<detail::Backend>(world)) {}
// Defined here because unique_ptr needs the complete Backend type to delete it, and the header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::begin_frame(World& world) { backend_->simulate(world.time().delta_time); }

Vec3 PhysicsWorld::gravity() const { return detail::from_bt(backend_->dynamics->getGravity()); }

void PhysicsWorld::set_gravity(const Vec3& g) {
  backend_->dynamics->setGravity(detail::to_bt(g));
  // Bullet's setGravity passes the new value only to bodies that are awake. This loop also reaches
  // sleeping ones and wakes them so they respond, leaving out bodies that do not use gravity.
  for (RigidBody* b : backend_->bodies)
    if (btRigidBody* body = b->state().body.get(); body && b->use_gravity()) {
      body->setGravity(detail::to_bt(g));
      body->activate(true);
    }
}

float PhysicsWorld::fixed_time_step() const { return backend_->fixed_step; }

void PhysicsWorld::set_fixed_time_step(float seconds) {
  // The negated test refuses NaN as well as zero and negative values.
  if (!(seconds > 0.0f)) {
    log_error("physics: fixed time step ", seconds, " refused, it must be positive");
    return;
  }
  backend_->fixed_step = seconds;
}

int PhysicsWorld::max_steps_per_frame() const { return backend_->max_steps; }
// At least 1: with 0, simulate() would discard its time before running a step and nothing would
// move.
void PhysicsWorld::set_max_steps_per_frame(int steps) { backend_->max_steps = std::max(1, steps); }

void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log_error("physics: layer collision ", a, ", ", b, " is outside 0..31");
    return;
  }
  // Both directions are written because a lookup reads a single row. Turning off layers 3 and 5
  // clears bit 5 in row 3 and bit 3 in row 5.
  auto set = [&](int x, int y) {
    if (collide)
      backend_->layer_matrix[x] |= 1u << y;
    else
      backend_->layer_matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Pairs made under the old matrix are dropped and re-filtered.
  auto* d = backend_->dispatcher.get();
  for (Collider* c : backend_->colliders)
    if (btCollisionObject* o = backend_->bt_object(*c); o && o->getBroadphaseHandle())
      backend_->dynamics->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), d);
}

bool PhysicsWorld::layers_collide(int a, int b) const {
  // The backend's version indexes and shifts without a range check, so bad layers are stopped here
  // and count as not colliding.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return backend_->layers_collide(a, b);
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  auto& la = a.state().ignored;
  auto& lb = b.state().ignored;
  // Links are stored on both sides, so one list answers for the pair. Repeating a call with the
  // same value changes nothing.
  bool known = std::find(la.begin(), la.end(), &b) != la.end();
  if (ignore && !known) {
    la.push_back(&b);
    lb.push_back(&a);
    // Sets Bullet's links in both directions. If either object is not built yet, the lists still
    // remember the pair.
    backend_->apply_ignores(a);
  } else if (!ignore && known) {
    std::erase(la, &b);
    std::erase(lb, &a);
    btCollisionObject* oa = backend_->bt_object(a);
    btCollisionObject* ob = backend_->bt_object(b);
    // Two colliders on the same body resolve to one object, which has no link to itself to clear.
    if (oa && ob && oa != ob) {
      oa->setIgnoreCollisionCheck(ob, false);
      ob->setIgnoreCollisionCheck(oa, false);
    }
  }
}

bool PhysicsWorld::is_collision_ignored(const Collider& a, const Collider& b) const {
  const auto& la = a.state().ignored;
  return std::find(la.begin(), la.end(), &b) != la.end();
}

void PhysicsWorld::simulate(float dt) { backend_->simulate(dt); }
void PhysicsWorld::sync_transforms() { backend_->sync(); }
// Counts registered colliders, including those still waiting for a rebuild.
size_t PhysicsWorld::active_collider_count() const { return backend_->colliders.size(); }
size_t PhysicsWorld::active_body_count() const { return backend_->bodies.size(); }

}  // namespace engine::physics
