#pragma once
// Triangle meshes in the world's left-handed space. Front faces wind clockwise seen from
// outside, so cross(b - a, c - a) points along the outward normal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine::render {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

// An axis-aligned box.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

// `n` scaled to unit length; (0, 1, 0) when it has no direction (too short, or not finite).
Vec3 unit_normal(Vec3 n);

class Mesh {
 public:
  explicit Mesh(std::string name = {});
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  uint32_t id() const { return id_; }           // unique for the program's life
  uint32_t version() const { return version_; }  // changes with the geometry
  const std::string& name() const { return name_; }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }

  // Replaces the geometry. Indices must form whole triangles within the vertex range;
  // false (and no change) otherwise, with the reason in `error`.
  bool set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::string& error);
  // Smooth normals from the triangles, weighted by area.
  void recalculate_normals();

 private:
  void recalculate_bounds();

  uint32_t id_;
  uint32_t version_ = 1;
  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine::render
