/*
 * Checks that an indexed triangle list is well formed, stopping at the first defect; an empty mesh
 * passes.
 */
#include "engine/physics/triangle_mesh.h"

#include <cmath>

namespace engine::physics {

bool TriangleMesh::valid(const char** reason) const {
  auto fail = [&](const char* why) {
    // Written only on failure; success leaves the caller's pointer untouched.
    if (reason) *reason = why;
    return false;
  };
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= vertices.size()) return fail("index out of range");
  for (const Vec3& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return fail("vertex is not finite");
  return true;
}

}  // namespace engine::physics
