#pragma once
// Input triangles for a navigation mesh build, in world space.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics_types.h"

namespace engine {
class World;
}
namespace engine::physics {
struct TriangleMesh;
}

namespace engine::nav {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  size_t vertex_count() const { return vertices.size() / 3; }
  size_t triangle_count() const { return triangles.size() / 3; }
  void clear();
  // Faces are wound so that cross(b - a, c - a) points out of the solid.
  void add_triangle(const Vec3& a, const Vec3& b, const Vec3& c);
  void add_box(const Mat4& local_to_world, const Vec3& center, const Vec3& size);
  void add_mesh(const Mat4& local_to_world, const physics::TriangleMesh& mesh);
};

// The static geometry of a world: enabled, non-trigger box and mesh colliders of active
// objects in `layer_mask` that are not simulated (no rigid body on them or above them)
// and not carried by a navigation agent.
void collect_scene_geometry(World& world, uint32_t layer_mask, NavGeometry& out);

}  // namespace engine::nav
