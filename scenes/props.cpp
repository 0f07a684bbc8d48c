/*
 * Creates the plain solid pieces and marker points that maps are put together from, and sets up
 * the look of an outdoor map. The shape helpers follow one path: create a named object under the
 * parent, set its layer, place and scale it, then add a mesh if it is drawn and a collider in any
 * case. Each returns the object, so the caller can go on to add a body or change its renderers.
 */
#include "scenes/props.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/world.h"

namespace scenes {

engine::GameObject& solid_box(engine::World& world, engine::GameObject* parent, const std::string& name,
                              const engine::Vec3& center, const engine::Vec3& size, engine::Color color,
                              int layer, float yaw, Surface surface, bool drawn) {
  // Built on the first call and shared by later ones, so a box gets its size from the transform's
  // scale and the mesh itself must stay one unit wide.
  static const auto unit_box = engine::render::make_box();
  engine::GameObject& o = world.create_object(name, parent);
  o.set_layer(layer);
  o.transform().set_position(center);
  o.transform().set_euler_angles({0, yaw, 0});
  o.transform().set_local_scale(size);
  if (drawn) o.add<engine::render::MeshRenderer>(unit_box, surface_material(world, color, surface));
  o.add<engine::physics::BoxCollider>();  // unit box scaled with the object
  return o;
}

engine::GameObject& solid_cylinder(engine::World& world, engine::GameObject* parent, const std::string& name,
                                   const engine::Vec3& base, float radius, float height, engine::Color color,
                                   int layer, Surface surface, bool drawn) {
  static const auto unit_cylinder = engine::render::make_cylinder(0.5f, 1.0f, 16);
  engine::GameObject& o = world.create_object(name, parent);
  o.set_layer(layer);
  // The position is the shape's middle, so it is raised half the height above base: a barrel 1.2
  // high standing on y 0 is centred at 0.6.
  o.transform().set_position(base + engine::Vec3(0, height * 0.5f, 0));
  // The shared mesh has radius 0.5, so the scale is the diameter: radius 0.4 gives 0.8.
  o.transform().set_local_scale({radius * 2, height, radius * 2});
  if (drawn) o.add<engine::render::MeshRenderer>(unit_cylinder, surface_material(world, color, surface));
  // A box the cylinder's size: close enough for bullets, sight lines and walking.
  o.add<engine::physics::BoxCollider>();
  return o;
}

engine::GameObject& outdoor_lighting(engine::World& world, engine::GameObject* parent, float extent) {
  auto& settings = world.service<engine::render::RenderSettings>();
  settings.fog = engine::render::FogMode::Linear;
  settings.fog_color = {0.66f, 0.74f, 0.82f, 1.0f};
  // An extent of 120 puts the fog's start at 72 and its full strength at 264.
  settings.fog_start = extent * 0.6f;
  settings.fog_end = extent * 2.2f;
  settings.ambient_light = {0.42f, 0.42f, 0.46f, 1.0f};
  // Light from the sky above and bounced off the ground below.
  settings.ambient_sky = {0.5f, 0.54f, 0.6f, 1.0f};
  settings.ambient_ground = {0.34f, 0.31f, 0.27f, 1.0f};
  settings.sky.enabled = true;
  settings.sky.horizon = settings.fog_color;
  engine::render::apply_quality(world);
  engine::GameObject& sun = world.create_object("Sun", parent);
  auto& light = sun.add<engine::render::Light>();
  light.color = {1.0f, 0.95f, 0.85f};
  light.intensity = 0.95f;
  sun.transform().set_euler_angles({52.0f, -35.0f, 0.0f});
  return sun;
}

engine::GameObject& marker(engine::World& world, engine::GameObject* parent, const std::string& name,
                           const engine::Vec3& position, float yaw) {
  engine::GameObject& o = world.create_object(name, parent);
  o.transform().set_position(position);
  o.transform().set_euler_angles({0, yaw, 0});
  return o;
}

}  // namespace scenes
