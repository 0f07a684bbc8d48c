/*
 * Gathers a world's static colliders into one world-space triangle list for the navigation build.
 * collect_scene_geometry empties the output, filters the colliders and hands each one it keeps to
 * add_box or add_mesh, which append to the same vertex and index arrays. Each append first takes
 * the current vertex count as its base, so its indices are right whatever is already stored.
 */
#include "engine/nav/nav_geometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/world.h"

namespace engine::nav {

void NavGeometry::clear() {
  vertices.clear();
  triangles.clear();
}

// Vertices are not shared between triangles: a box adds 12 triangles and 36 vertices.
void NavGeometry::add_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  int base = static_cast<int>(vertex_count());
  for (const Vec3& v : {a, b, c}) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
  }
  triangles.push_back(base);
  triangles.push_back(base + 1);
  triangles.push_back(base + 2);
}

void NavGeometry::add_box(const Mat4& m, const Vec3& center, const Vec3& size) {
  Vec3 corner[8];
  // The bits of i pick the side on x, y and z: 5 is binary 101, giving +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vec3 local = center + 0.5f * size * Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    corner[i] = Vec3(m * Vec4(local, 1.0f));
  }
  Vec3 middle = Vec3(m * Vec4(center, 1.0f));
  // Each face as two triangles of corner indices; winding is fixed up below so that any
  // transform, mirrored ones included, gives outward faces.
  static const int kFaces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2},
                                    {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}};
  for (const auto& f : kFaces) {
    Vec3 a = corner[f[0]], b = corner[f[1]], c = corner[f[2]];
    // The normal must point away from the middle. With x mirrored, face {0, 2, 3} on the -z side
    // gets a +z normal, the dot product turns negative and swapping b and c restores it.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0.0f) std::swap(b, c);
    add_triangle(a, b, c);
  }
}

void NavGeometry::add_mesh(const Mat4& m, const physics::TriangleMesh& mesh) {
  if (!mesh.valid()) return;
  int base = static_cast<int>(vertex_count());
  for (const Vec3& v : mesh.vertices) {
    Vec3 w(m * Vec4(v, 1.0f));
    vertices.push_back(w.x);
    vertices.push_back(w.y);
    vertices.push_back(w.z);
  }
  // Indices count from the mesh's own first vertex; with 36 vertices already stored, index 2
  // becomes 38.
  for (uint32_t i : mesh.indices) triangles.push_back(base + static_cast<int>(i));
}

namespace {

bool contributes(const physics::Collider& c, uint32_t layer_mask) {
  const GameObject& o = c.game_object();
  if (!c.is_active_and_enabled() || c.is_trigger()) return false;
  if ((layer_mask & physics::layer_bit(o.layer())) == 0) return false;
  return !o.get_in_parent<physics::RigidBody>() && !o.get_in_parent<NavAgent>();
}

}  // namespace

void collect_scene_geometry(World& world, uint32_t layer_mask, NavGeometry& out) {
  out.clear();
  for (physics::BoxCollider* box : world.find_all<physics::BoxCollider>())
    if (contributes(*box, layer_mask)) out.add_box(box->transform().local_to_world(), box->center(), box->size());
  for (physics::MeshCollider* mesh : world.find_all<physics::MeshCollider>())
    if (contributes(*mesh, layer_mask) && mesh->mesh()) {
      // The collider's center is an offset in local space, so it is applied before the object's
      // own transform.
      Mat4 m = mesh->transform().local_to_world() * glm::translate(Mat4(1.0f), mesh->center());
      out.add_mesh(m, *mesh->mesh());
    }
}

}  // namespace engine::nav
