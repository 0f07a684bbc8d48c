// Reflection of the shape colliders (scene data and the console).
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics {

// Values go through the public accessors, so a size coming from scene data takes the same path
// through set_size as one set from code. The quoted names are the keys by which that data finds a
// property, so renaming one cuts off values stored under it.
void BoxCollider::reflect(Reflect<BoxCollider>& r) {
  r.name("BoxCollider");
  r.property<Vec3>("size", [](BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vec3 v) { c.set_size(v); });
  // center and isTrigger belong to Collider, but Reflect is typed on the concrete class, so they
  // are bound again for each shape that exposes them.
  r.property<Vec3>("center", [](BoxCollider& c) { return c.center(); }, [](BoxCollider& c, Vec3 v) { c.set_center(v); });
  r.property<bool>("isTrigger", [](BoxCollider& c) { return c.is_trigger(); },
                   [](BoxCollider& c, bool v) { c.set_trigger(v); });
}

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
  r.name("SphereCollider");
  r.property<float>("radius", [](SphereCollider& c) { return c.radius(); },
                    [](SphereCollider& c, float v) { c.set_radius(v); });
  r.property<Vec3>("center", [](SphereCollider& c) { return c.center(); },
                   [](SphereCollider& c, Vec3 v) { c.set_center(v); });
  r.property<bool>("isTrigger", [](SphereCollider& c) { return c.is_trigger(); },
                   [](SphereCollider& c, bool v) { c.set_trigger(v); });
}

// Radius and height are separate properties, so changing both takes two setter calls, with one new
// and one old value in between.
void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
  r.name("CapsuleCollider");
  r.property<float>("radius", [](CapsuleCollider& c) { return c.radius(); },
                    [](CapsuleCollider& c, float v) { c.set_radius(v); });
  r.property<float>("height", [](CapsuleCollider& c) { return c.height(); },
                    [](CapsuleCollider& c, float v) { c.set_height(v); });
  r.property<Vec3>("center", [](CapsuleCollider& c) { return c.center(); },
                   [](CapsuleCollider& c, Vec3 v) { c.set_center(v); });
  r.property<bool>("isTrigger", [](CapsuleCollider& c) { return c.is_trigger(); },
                   [](CapsuleCollider& c, bool v) { c.set_trigger(v); });
}

// Only the name is registered: the mesh has to come from set_mesh, and center and trigger state
// are not bound here.
void MeshCollider::reflect(Reflect<MeshCollider>& r) { r.name("MeshCollider"); }

}  // namespace engine::physics
