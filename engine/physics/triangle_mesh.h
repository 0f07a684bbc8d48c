#pragma once
// Triangle soup shared between mesh colliders and navigation geometry.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine::physics {

// Front faces are the side toward which cross(b - a, c - a) points; navigation meshes
// walk on front faces, collision treats both sides as solid.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangle_count() const { return indices.size() / 3; }
  // False (with the reason) for out-of-range indices, a ragged index list or non-finite vertices.
  bool valid(const char** reason = nullptr) const;
};

}  // namespace engine::physics
