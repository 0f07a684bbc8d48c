/*
 * Holds triangle geometry and keeps its bounds and version in step with it. New geometry enters
 * through set, which validates it before replacing anything, recomputes the bounds and raises the
 * version that GpuCache compares to decide on an upload. Because indices are checked there,
 * recalculate_normals can use them without range checks.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log.h"

namespace engine::render {
namespace {
// Atomic, so meshes created on different threads still get different ids.
std::atomic<uint32_t> g_next_mesh_id{1};

bool check(const std::vector<MeshVertex>& v, const std::vector<uint32_t>& idx, std::string& error) {
  if (idx.size() % 3 != 0) {
    error = "index count " + std::to_string(idx.size()) + " is not a multiple of 3";
    return false;
  }
  for (size_t i = 0; i < idx.size(); ++i)
    if (idx[i] >= v.size()) {
      error = "index " + std::to_string(i) + " is " + std::to_string(idx[i]) + ", past the " +
              std::to_string(v.size()) + " vertices";
      return false;
    }
  return true;
}
}  // namespace

// For (3e20, 4e20, 0) the squares overflow a float and the length is infinite. Dividing by 4e20
// gives (0.75, 1, 0) with length 1.25, and so (0.6, 0.8, 0). An infinite or NaN component ends in
// the fallback.
Vec3 unit_normal(Vec3 n) {
  float len = glm::length(n);
  if (std::isinf(len)) {  // finite components whose squares overflow: scale down first
    float big = std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)});
    if (std::isfinite(big)) {
      n /= big;
      len = glm::length(n);
    }
  }
  return std::isfinite(len) && len > 1e-12f ? n / len : Vec3(0, 1, 0);
}

Mesh::Mesh(std::string name) : id_(g_next_mesh_id.fetch_add(1)), name_(std::move(name)) {}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : Mesh(std::move(name)) {
  std::string error;
  // Rejected geometry is logged and leaves an empty mesh, which GpuCache::mesh answers with null.
  if (!set(std::move(vertices), std::move(indices), error)) log_error("mesh '", name_, "': ", error);
}

bool Mesh::set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string& error) {
  if (!check(vertices, indices, error)) return false;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  recalculate_bounds();
  ++version_;
  return true;
}

void Mesh::recalculate_bounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the box to the origin. An x range
  // of 2 to 6 gives centre 4 and extent 2.
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const MeshVertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::recalculate_normals() {
  for (MeshVertex& v : vertices_) v.normal = Vec3(0.0f);
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    MeshVertex& a = vertices_[indices_[i]];
    MeshVertex& b = vertices_[indices_[i + 1]];
    MeshVertex& c = vertices_[indices_[i + 2]];
    // Left unnormalised on purpose of the weighting: a right triangle with legs 3 and 4 adds a
    // vector of length 12, and a degenerate one adds nothing.
    Vec3 n = glm::cross(b.position - a.position, c.position - a.position);  // length = 2 x area
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  // A vertex that no triangle uses still has a zero sum here and gets (0, 1, 0).
  for (MeshVertex& v : vertices_) v.normal = unit_normal(v.normal);
  ++version_;
}

}  // namespace engine::render
