/*
 * Builds and tears down the Bullet body behind each RigidBody component and passes changes in its
 * settings on to it. Enabling the component registers it with the backend, and the Bullet body
 * appears at a later sync. Mass, kinematic and continuous changes mark it for a full rebuild,
 * while gravity, constraints, drag and velocity are written to the live body. Velocities are
 * parked in the state whenever no body exists, so that motion survives a rebuild.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/backend.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace engine::physics {
namespace detail {

// Defined here, where the Bullet types are complete, so that the owning pointers can destroy what
// they hold.
BodyState::BodyState() = default;
BodyState::~BodyState() = default;

namespace {

// Bullet damps by the fraction lost per second; the drag coefficient is per-second decay.
float damping_of(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }

// Turns freeze bits into per-axis factors: 0 for a frozen axis, 1 for a free one.
btVector3 free_axes(uint32_t constraints, uint32_t x, uint32_t y, uint32_t z) {
  return {constraints & x ? 0.0f : 1.0f, constraints & y ? 0.0f : 1.0f, constraints & z ? 0.0f : 1.0f};
}

}  // namespace

void Backend::remove_body_from_world(RigidBody& b) {
  BodyState& s = b.state();
  if (!s.body) return;
  // Saved before the body is destroyed, so that rebuild_body can restore the motion.
  s.pending_velocity = from_bt(s.body->getLinearVelocity());
  s.pending_angular = from_bt(s.body->getAngularVelocity());
  // Other objects hold plain pointers to this body in their ignore lists; these are cleared before
  // it is freed.
  for (Collider* c : s.children)
    for (Collider* other : c->state().ignored)
      if (btCollisionObject* o = bt_object(*other); o && o != s.body.get()) o->setIgnoreCollisionCheck(s.body.get(), false);
  dynamics->removeRigidBody(s.body.get());
  // The body goes before the compound, because it points at that shape.
  s.body.reset();
  s.compound.reset();
  s.in_world = false;
  s.dirty = true;
  structure_dirty = true;
}

void Backend::rebuild_body(RigidBody& b) {
  // Removes the old body first, which also saves its velocities for the new one.
  remove_body_from_world(b);
  BodyState& s = b.state();
  s.compound = std::make_unique<btCompoundShape>();
  const Mat4& m = b.transform().local_to_world();
  s.matrix = m;
  s.layer = b.game_object().layer();
  // Children are added in list order, because collider_of uses the child index to find the
  // collider. Offsets are scaled by hand: a centre of (0, 1, 0) at scale 2 lands at (0, 2, 0).
  for (Collider* c : s.children)
    s.compound->addChildShape(btTransform(btQuaternion::getIdentity(), to_bt(c->center() * c->state().scale)),
                              c->state().shape.get());

  const bool kinematic = b.is_kinematic();
  const float mass = kinematic ? 0.0f : b.mass();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    // An empty compound has no volume to compute inertia from, so a solid sphere of radius 1
    // stands in: 2/5 of the mass, or 4 per axis for a mass of 10.
    if (s.children.empty())
      inertia = btVector3(1, 1, 1) * (0.4f * mass);
    else
      s.compound->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.compound.get(), inertia);
  info.m_startWorldTransform = to_bt(Vec3(m[3]), b.transform().rotation());
  info.m_linearDamping = damping_of(b.drag());
  info.m_angularDamping = damping_of(b.angular_drag());
  s.body = std::make_unique<btRigidBody>(info);
  btRigidBody* body = s.body.get();
  body->setUserPointer(&b);
  body->setUserIndex(kOwnerBody);
  if (kinematic) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    uint32_t k = b.constraints();
    body->setLinearFactor(free_axes(k, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body->setAngularFactor(free_axes(k, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    // Bullet integrates velocity before applying the factors, so frozen axes start at rest.
    body->setLinearVelocity(to_bt(s.pending_velocity) * body->getLinearFactor());
    body->setAngularVelocity(to_bt(s.pending_angular) * body->getAngularFactor());
  }
  // Set before the body is added, because adding it would otherwise give it the world's gravity.
  if (!b.use_gravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.continuous() && !s.children.empty()) {
    btVector3 lo, hi;
    s.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // Sweeping starts once a step moves the body more than half its smallest side, and the swept
    // sphere fits inside the shape. A smallest side of 0.2 gives a threshold of 0.1 and a radius
    // of 0.08. The lower bound keeps flat shapes from giving zero, which would turn sweeping off.
    float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 0.01f);
    body->setCcdMotionThreshold(0.5f * smallest);
    body->setCcdSweptSphereRadius(0.4f * smallest);
  }
  // The mask accepts every group; the layer filter on the pair cache makes the real decision from
  // the group bit.
  dynamics->addRigidBody(body, static_cast<int>(physics::layer_bit(s.layer)), -1);
  if (!b.use_gravity()) body->setGravity(btVector3(0, 0, 0));
  s.in_world = true;
  s.dirty = false;
  // Last, because removing existing pairs needs the broadphase handle that adding the body
  // creates.
  for (Collider* c : s.children) apply_ignores(*c);
}

}  // namespace detail

RigidBody::RigidBody() : state_(std::make_unique<detail::BodyState>()) { state_->owner = this; }

// The backend keeps a plain pointer to this component, so it must be unregistered before it goes.
RigidBody::~RigidBody() {
  if (physics_ && state_->registered) physics_->backend().remove(*this);
}

void RigidBody::awake() { physics_ = &world().service<PhysicsWorld>(); }
void RigidBody::on_enable() {
  // Enabling may come before awake has run, so the service is looked up here if needed.
  if (!physics_) awake();
  physics_->backend().add(*this);
}
void RigidBody::on_disable() {
  if (physics_) physics_->backend().remove(*this);
}

// Asks for a rebuild at the next sync. An unregistered body needs no mark, since adding it sets
// the dirty flag.
void RigidBody::settings_changed() {
  if (physics_ && state_->registered) physics_->backend().mark_dirty(*this);
}

void RigidBody::set_mass(float mass) {
  // The negated test refuses NaN as well. An accepted mass needs a rebuild because the inertia
  // depends on it.
  if (!(mass > 0.0f)) {
    log_error("rigid body on ", object_path(&game_object()), ": mass ", mass, " refused, it must be positive");
    return;
  }
  mass_ = mass;
  settings_changed();
}

void RigidBody::set_use_gravity(bool on) {
  if (use_gravity_ == on) return;
  use_gravity_ = on;
  // The flag governs whether later world gravity changes reach the body, and the vector is what
  // acts on it now, so both must change.
  if (btRigidBody* body = state_->body.get()) {
    if (on) {
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(physics_->backend().dynamics->getGravity());
    } else {
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
    body->activate(true);
  }
}

void RigidBody::set_kinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  settings_changed();
}

void RigidBody::set_constraints(uint32_t constraints) {
  // Unknown bits are dropped. Velocity along newly frozen axes is removed too: freezing Y turns
  // (3, -5, 0) into (3, 0, 0). Without a live body the stored value is applied by rebuild_body.
  constraints_ = constraints & kFreezeAll;
  if (btRigidBody* body = state_->body.get(); body && !kinematic_) {
    body->setLinearFactor(detail::free_axes(constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body->setAngularFactor(detail::free_axes(constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
  }
}

void RigidBody::set_drag(float drag) {
  // Negative drag becomes zero. Bullet sets both dampings in one call, so the angular one is sent
  // again unchanged. A drag of 1 gives a damping of about 0.63.
  drag_ = std::max(0.0f, drag);
  if (btRigidBody* body = state_->body.get())
    body->setDamping(detail::damping_of(drag_), detail::damping_of(angular_drag_));
}

void RigidBody::set_angular_drag(float drag) {
  angular_drag_ = std::max(0.0f, drag);
  if (btRigidBody* body = state_->body.get())
    body->setDamping(detail::damping_of(drag_), detail::damping_of(angular_drag_));
}

void RigidBody::set_continuous(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  settings_changed();
}

// Without a Bullet body this returns the velocity waiting for it, so a value reads back straight
// after being set.
Vec3 RigidBody::velocity() const {
  if (btRigidBody* body = state_->body.get()) return detail::from_bt(body->getLinearVelocity());
  return state_->pending_velocity;
}

void RigidBody::set_velocity(const Vec3& v) {
  // Kept even when a body exists, so that one built later starts with it. For a live dynamic body,
  // frozen axes are masked out and the body is woken, since a sleeping one would not move.
  state_->pending_velocity = v;
  if (btRigidBody* body = state_->body.get(); body && !kinematic_) {
    body->setLinearVelocity(detail::to_bt(v) * body->getLinearFactor());
    body->activate(true);
  }
}

Vec3 RigidBody::angular_velocity() const {
  if (btRigidBody* body = state_->body.get()) return detail::from_bt(body->getAngularVelocity());
  return state_->pending_angular;
}

void RigidBody::set_angular_velocity(const Vec3& w) {
  state_->pending_angular = w;
  if (btRigidBody* body = state_->body.get(); body && !kinematic_) {
    body->setAngularVelocity(detail::to_bt(w) * body->getAngularFactor());
    body->activate(true);
  }
}

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  if (physics_) physics_->backend().sync();  // a body enabled this frame exists from here on
  btRigidBody* body = state_->body.get();
  if (!body) return;
  btVector3 f = detail::to_bt(force);
  // Force acts over the next step and is divided by mass; Acceleration multiplies by mass to
  // cancel that. Impulse changes velocity at once, so 10 on a mass of 2 adds 5. VelocityChange
  // ignores mass and must apply the axis factors itself, which Bullet does for the other three.
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
  }
  body->activate(true);
}

bool RigidBody::is_sleeping() const {
  btRigidBody* body = state_->body.get();
  // A body that is merely about to fall asleep does not count, and neither does a missing or
  // kinematic one.
  return body && !kinematic_ && body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake_up() {
  if (btRigidBody* body = state_->body.get()) body->activate(true);
}

// Only stores the target; the next fixed step applies it and then clears it. A second call before
// that step replaces the first.
void RigidBody::move_position(const Vec3& position) { state_->target_position = position; }
void RigidBody::move_rotation(const Quat& rotation) { state_->target_rotation = glm::normalize(rotation); }

// Writes go through the public setters, so reflected values get the same checks and rebuild marks
// as calls from code.
void RigidBody::reflect(Reflect<RigidBody>& r) {
  r.name("RigidBody");
  r.property<float>("mass", [](RigidBody& b) { return b.mass(); }, [](RigidBody& b, float v) { b.set_mass(v); });
  r.property<bool>("useGravity", [](RigidBody& b) { return b.use_gravity(); },
                   [](RigidBody& b, bool v) { b.set_use_gravity(v); });
  r.property<bool>("isKinematic", [](RigidBody& b) { return b.is_kinematic(); },
                   [](RigidBody& b, bool v) { b.set_kinematic(v); });
  r.property<Vec3>("velocity", [](RigidBody& b) { return b.velocity(); },
                   [](RigidBody& b, Vec3 v) { b.set_velocity(v); });
  r.property<float>("drag", [](RigidBody& b) { return b.drag(); }, [](RigidBody& b, float v) { b.set_drag(v); });
  r.property<int>("constraints", [](RigidBody& b) { return static_cast<int>(b.constraints()); },
                  [](RigidBody& b, int v) { b.set_constraints(static_cast<uint32_t>(v)); });
}

}  // namespace engine::physics
