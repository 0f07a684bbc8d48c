/*
 * Assembles a grenade object and times its explosion. spawn adds the mesh, collider and body
 * before the Grenade itself, whose awake stamps the throw time that update compares with the
 * clock. An explosion, timed or called directly, raises a flag, deals its damage at the current
 * position and then has the object destroyed.
 */
#include "fps/weapons/grenade.h"

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/impact_effects.h"

namespace fps {

namespace {
constexpr float kBallRadius = 0.08f;

// Made on the first call and shared by later grenades, so a throw does not build geometry again.
const engine::render::MeshPtr& ball_mesh() {
  static const engine::render::MeshPtr mesh = engine::render::make_sphere(kBallRadius, 10, 6);
  return mesh;
}
const engine::render::MaterialPtr& ball_material() {
  static const engine::render::MaterialPtr material = [] {
    auto m = std::make_shared<engine::render::Material>("grenade");
    m->color = {0.22f, 0.27f, 0.16f, 1};
    return m;
  }();
  return material;
}
}  // namespace

Grenade& Grenade::spawn(engine::World& world, const engine::Vec3& position, const engine::Vec3& velocity,
                        PlayerAvatar* thrower) {
  engine::GameObject& object = world.create_object("Grenade");
  object.set_layer(kLayerEffects);
  object.transform().set_position(position);
  object.add<engine::render::MeshRenderer>(ball_mesh(), ball_material());
  auto& collider = object.add<engine::physics::SphereCollider>();
  collider.set_radius(kBallRadius);
  auto& body = object.add<engine::physics::RigidBody>();
  body.set_mass(0.4f);
  // Continuous collision keeps a fast ball only 0.16 across from passing through thin walls
  // between physics steps.
  body.set_continuous(true);
  body.set_angular_drag(0.5f);
  body.set_velocity(velocity);
  if (thrower) {
    auto& physics = world.service<engine::physics::PhysicsWorld>();
    if (PlayerMover* mover = thrower->mover.get()) {
      if (auto* capsule = mover->capsule.get()) physics.ignore_collision(collider, *capsule);
      if (auto* lean = mover->lean_collider.get()) physics.ignore_collision(collider, *lean);
    }
  }
  return object.add<Grenade>();
}

void Grenade::awake() { thrown_at_ = world().time().time; }

void Grenade::update() {
  if (exploded) return;
  // The fuse is read here, not at the throw, so it may still be set after spawn returns. Thrown at
  // 10.0 with a fuse of 2.5, it goes off in the first update at about 12.5.
  if (world().time().time + engine::kTimeSlack >= thrown_at_ + fuse) explode();
}

void Grenade::explode() {
  if (exploded) return;
  // Raised before the damage goes out, so a further call made meanwhile returns at once.
  exploded = true;
  const engine::Vec3 at = transform().position();
  if (ImpactEffects* fx = ImpactEffects::find(world()))
    fx->explosion_with_damage(at, radius, damage);
  else
    ImpactEffects::damage_in_radius(world(), at, radius, damage);
  world().destroy(game_object());
}

void Grenade::reflect(engine::Reflect<Grenade>& r) {
  r.name("Grenade");
  r.field("fuse", &Grenade::fuse);
  r.field("radius", &Grenade::radius);
  r.field("damage", &Grenade::damage);
  r.field("exploded", &Grenade::exploded);
  r.method("explode", &Grenade::explode);
}

}  // namespace fps
