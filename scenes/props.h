#pragma once
// Building blocks of our maps: solid boxes with a collider on a chosen layer, lights and
// the sky, with materials shared by colour so the renderer batches them.
#include <string>

#include "engine/math.h"
#include "scenes/surfaces.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace scenes {

// A box of `size` centred at `center` (world space when parent is null), rotated by
// `yaw` degrees; it renders and collides on `layer`. Not `drawn`, it only collides (its
// looks are drawn by other objects).
engine::GameObject& solid_box(engine::World& world, engine::GameObject* parent, const std::string& name,
                              const engine::Vec3& center, const engine::Vec3& size, engine::Color color,
                              int layer, float yaw = 0, Surface surface = Surface::Plain, bool drawn = true);
// A cylinder standing on `base` (barrels, posts).
engine::GameObject& solid_cylinder(engine::World& world, engine::GameObject* parent, const std::string& name,
                                   const engine::Vec3& base, float radius, float height, engine::Color color,
                                   int layer, Surface surface = Surface::Plain, bool drawn = true);
// Sun, ambient light, fog and sky for an outdoor map of about `extent` units; returns the sun.
engine::GameObject& outdoor_lighting(engine::World& world, engine::GameObject* parent, float extent);
// A named point (spawn points, patrol points) at a position and yaw.
engine::GameObject& marker(engine::World& world, engine::GameObject* parent, const std::string& name,
                           const engine::Vec3& position, float yaw = 0);

}  // namespace scenes
