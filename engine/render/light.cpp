/*
 * Lists a light in its world's RenderScene from on_enable until on_disable, and derives its
 * direction from the object's transform on each call.
 */
#include "engine/render/light.h"

#include "engine/game_object.h"
#include "engine/render/render_scene.h"
#include "engine/world.h"

namespace engine::render {

Vec3 Light::direction() const { return math::normalized(transform().forward()); }
void Light::on_enable() { world().service<RenderScene>().add(this); }
void Light::on_disable() { world().service<RenderScene>().remove(this); }

// Direction is not registered, as it follows from the transform.
void Light::reflect(Reflect<Light>& r) {
  r.name("Light");
  r.field("color", &Light::color);
  r.field("intensity", &Light::intensity);
  r.field("type", &Light::type);
  r.field("range", &Light::range);
}

}  // namespace engine::render
