#pragma once
// A lit test scene: a main camera, a directional light, fog, a ground plane, a grid of
// boxes in a few shared colours and a row of spheres, capsules and cylinders. Used by the
// interface demo scene, the benchmarks and the windowed tests.
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::render {

struct DemoWorld {
  GameObject* root = nullptr;
  GameObject* camera = nullptr;
  std::vector<GameObject*> boxes;
};

// The palette the boxes cycle through (box i has colour i % size).
const std::vector<Color>& demo_palette();

DemoWorld build_demo_world(World& world, int box_count);

}  // namespace engine::render
