#pragma once
// A navigation mesh built with Recast from world-space triangles, and the Detour queries
// over it: nearest point on the mesh and paths. Recast lifts its surface one cell height
// above the ground it was built from; points given out here are lowered by that much, so
// they lie on the ground (within one cell height of quantisation).
#include <cstdint>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav {

struct NavGeometry;

// Sizes in metres and degrees. The agent values shape the mesh: walls are eroded by the
// radius, ceilings lower than the height and slopes steeper than the slope are left out.
struct NavBuildSettings {
  float cell_size = 0.3f;
  float cell_height = 0.1f;
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float agent_max_climb = 0.4f;
  float agent_max_slope = 45.0f;
  float region_min_size = 8.0f;     // cells per side; smaller islands are dropped
  float region_merge_size = 20.0f;
  float edge_max_length = 12.0f;
  float edge_max_error = 1.3f;
  int verts_per_poly = 6;
  float detail_sample_distance = 6.0f;   // in cells
  float detail_sample_max_error = 1.0f;  // in cell heights
};

struct NavHit {
  Vec3 position{0.0f};
  float distance = 0.0f;
};

enum class PathStatus { Complete, Partial, Invalid };

struct NavPath {
  PathStatus status = PathStatus::Invalid;
  std::vector<Vec3> corners;  // start, turning points, end
  float length() const;
};

// Where the last build's tile came from (see nav_tile_cache.h).
enum class TileSource { Built, Memory, Disk };

struct NavMeshStats {
  int polygons = 0;
  int vertices = 0;
  int input_triangles = 0;
  double build_ms = 0.0;
  TileSource source = TileSource::Built;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. On failure (no walkable surface, bad settings, too large for one
  // tile) the mesh is left empty and the reason is logged.
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings);
  void clear();
  bool valid() const;
  const NavMeshStats& stats() const;
  const NavBuildSettings& settings() const;

  // The nearest point on the mesh within max_distance of p.
  bool sample_position(const Vec3& p, float max_distance, NavHit& hit);
  // The nearest point within a box of half extents around p, and its polygon.
  bool find_nearest(const Vec3& p, const Vec3& half_extents, Vec3& on_mesh, uint64_t* polygon = nullptr);
  // Corners from the points nearest `from` and `to`; Partial when `to` cannot be reached
  // (the path then ends as close to it as the mesh allows). Reuses the corner storage.
  bool calculate_path(const Vec3& from, const Vec3& to, NavPath& path);

  dtNavMesh* detour_mesh();
  dtNavMeshQuery* detour_query();

 private:
  // Takes ownership of a finished Detour tile.
  bool init_detour(unsigned char* data, int size, int polygons, int vertices, int input_triangles,
                   std::chrono::steady_clock::time_point started);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
