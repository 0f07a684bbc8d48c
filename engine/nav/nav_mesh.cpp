/*
 * Builds a single-tile navigation mesh from triangles and answers nearest-point and path queries
 * on it. build checks its input and tries NavTileCache, and otherwise runs the Recast stages from
 * voxels to polygons and caches the resulting tile. Both routes end in init_detour, which installs
 * the mesh together with its query. A failed build leaves no mesh, because clear runs first and
 * nothing is installed until both parts are ready; queries then return false. Points handed out
 * lie one cell height below Detour's surface, and calculate_path adds that height back before it
 * asks for a path.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_tile_cache.h"

namespace engine::nav {
namespace {

// findPath returns at most this many polygons; a longer route is cut short and reported as
// partial.
constexpr int kMaxPathPolys = 512;
constexpr int kQueryNodes = 4096;

// Recast reports its failures through the context; they go to our log.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) log_error("navigation build: ", std::string_view(msg, static_cast<size_t>(len)));
  }
};

// Recast and Detour objects come from the libraries' own allocators, so each smart pointer needs
// the matching free function.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Polygons carrying this flag pass the query filter set up in the constructor; build gives the
// others 0, which hides them from queries.
constexpr unsigned short kWalkableFlag = 1;

// NaN fails every comparison, so a NaN in a field tested here is refused too.
bool settings_sound(const NavBuildSettings& s) {
  return s.cell_size > 0.0f && s.cell_height > 0.0f && s.agent_radius >= 0.0f && s.agent_height > 0.0f &&
         s.agent_max_climb >= 0.0f && s.agent_max_slope >= 0.0f && s.agent_max_slope < 90.0f &&
         s.verts_per_poly >= 3 && s.verts_per_poly <= DT_VERTS_PER_POLYGON;
}


}  // namespace

// Adds up the segments: corners (0, 0, 0), (3, 0, 4) and (3, 0, 10) give 5 + 6 = 11. Fewer than
// two corners give 0.
float NavPath::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

// The query holds a raw pointer to the mesh, so it is declared after it and destroyed first. The
// two arrays are scratch space for calculate_path, so concurrent calls on one NavMesh would
// overwrite each other's results.
struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  dtQueryFilter filter;
  NavMeshStats stats;
  NavBuildSettings settings;
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxPathPolys * 3];
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
  impl_->filter.setIncludeFlags(kWalkableFlag);
  impl_->filter.setExcludeFlags(0);
}
NavMesh::~NavMesh() = default;

void NavMesh::clear() {
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->stats = {};
}

bool NavMesh::valid() const { return impl_->mesh != nullptr; }
const NavMeshStats& NavMesh::stats() const { return impl_->stats; }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
dtNavMesh* NavMesh::detour_mesh() { return impl_->mesh.get(); }
dtNavMeshQuery* NavMesh::detour_query() { return impl_->query.get(); }

bool NavMesh::build(const NavGeometry& g, const NavBuildSettings& s) {
  auto started = std::chrono::steady_clock::now();
  clear();
  impl_->settings = s;
  if (!settings_sound(s)) {
    log_error("navigation build: settings refused (sizes must be positive, slope below 90, 3 to ",
              DT_VERTS_PER_POLYGON, " vertices per polygon)");
    return false;
  }
  const int nverts = static_cast<int>(g.vertex_count());
  const int ntris = static_cast<int>(g.triangle_count());
  if (ntris == 0) {
    log_warning("navigation build: no geometry");
    return false;
  }
  // Recast uses the indices without checking them, so a bad one would read outside the vertex
  // array. Passing this loop also proves that rcCalcBounds has at least one vertex to start from.
  for (int i : g.triangles)
    if (i < 0 || i >= nverts) {
      log_error("navigation build: triangle index ", i, " outside ", nverts, " vertices");
      return false;
    }

  TileSource source = TileSource::Built;
  if (auto cached = NavTileCache::instance().find(g, s, source)) {
    // Detour takes over the tile, writes its links into it and releases it with dtFree, so the
    // mesh gets its own copy in memory from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(cached->data.size()), DT_ALLOC_PERM));
    if (data) {
      std::memcpy(data, cached->data.data(), cached->data.size());
      if (init_detour(data, static_cast<int>(cached->data.size()), cached->polygons, cached->vertices, ntris, started)) {
        impl_->stats.source = source;
        return true;
      }
      // A tile Detour refuses is rebuilt below.
    }
  }

  BuildContext ctx;
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.agent_max_slope;
  // Recast wants whole cells. Height and radius round up and climb rounds down, so rounding errs
  // on the cautious side: with cells 0.3 wide and 0.2 high, a radius of 0.5 gives 2 cells and a
  // climb of 0.75 gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edge_max_length / cfg.cs);
  cfg.maxSimplificationError = s.edge_max_error;
  // The settings are side lengths while Recast wants areas in cells: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.region_min_size * s.region_min_size);
  cfg.mergeRegionArea = static_cast<int>(s.region_merge_size * s.region_merge_size);
  cfg.maxVertsPerPoly = s.verts_per_poly;
  cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : cfg.cs * s.detail_sample_distance;
  cfg.detailSampleMaxError = cfg.ch * s.detail_sample_max_error;
  rcCalcBounds(g.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The product is taken in 64 bits because it can overflow an int: 65536 x 65536 is 2^32. The
  // limit is 67,108,864 cells, so 8192 x 8192 just passes.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 64LL * 1024 * 1024) {
    log_error("navigation build: grid of ", cfg.width, " x ", cfg.height, " cells refused");
    return false;
  }

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  // Area 0 means not walkable; triangles with an allowed slope are then marked. The slope test
  // uses the triangle's normal, which is why the winding in NavGeometry matters.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, g.triangles.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, g.triangles.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb))
    return false;
  // This filter can turn spans walkable, so it runs before the two that rule spans out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Shrinks the walkable area by the agent's radius, so that a path for its centre keeps that far
  // from walls and edges.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // rcBuildRegions reads the distance field, so this must come first.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  // Detail heights are sampled from the compact heightfield, which therefore cannot be released
  // before this call.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  chf.reset();
  cset.reset();

  if (pmesh->npolys == 0) {
    log_warning("navigation build: no walkable surface in ", ntris, " triangles");
    return false;
  }
  // Vertex indices in the tile are 16 bits wide, with 0xffff reserved to mark an empty slot.
  if (pmesh->nverts >= 0xffff) {
    log_error("navigation build: ", pmesh->nverts, " vertices are too many for one tile; raise the cell size");
    return false;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  // params only borrows these arrays, so pmesh and dmesh must stay alive until dtCreateNavMeshData
  // returns.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.agent_max_climb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    log_error("navigation build: Detour refused the polygon mesh");
    return false;
  }
  // The tile is copied into the cache first, because init_detour takes over data and may free it.
  NavTileCache::instance().add(g, s, {std::vector<unsigned char>(data, data + size), pmesh->npolys, pmesh->nverts});
  if (!init_detour(data, size, pmesh->npolys, pmesh->nverts, ntris, started)) return false;
  impl_->stats.source = TileSource::Built;
  return true;
}

bool NavMesh::init_detour(unsigned char* data, int size, int polygons, int vertices, int input_triangles,
                          std::chrono::steady_clock::time_point started) {
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    // A failed init has not taken over the tile, so it is freed here. Once init succeeds,
    // DT_TILE_FREE_DATA makes the mesh free it, which also covers a failure of the query below.
    dtFree(data);
    log_error("navigation build: cannot initialise the navigation mesh");
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    log_error("navigation build: cannot initialise navigation queries");
    return false;
  }
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->stats.polygons = polygons;
  impl_->stats.vertices = vertices;
  impl_->stats.input_triangles = input_triangles;
  impl_->stats.build_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return true;
}

bool NavMesh::find_nearest(const Vec3& p, const Vec3& half_extents, Vec3& on_mesh, uint64_t* polygon) {
  if (!impl_->query) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour can report success with a zero reference when no polygon lies in the box, so both are
  // tested.
  if (dtStatusFailed(impl_->query->findNearestPoly(&p.x, &half_extents.x, &impl_->filter, &ref, nearest)) || !ref)
    return false;
  on_mesh = {nearest[0], nearest[1] - impl_->settings.cell_height, nearest[2]};
  if (polygon) *polygon = ref;
  return true;
}

bool NavMesh::sample_position(const Vec3& p, float max_distance, NavHit& hit) {
  if (!(max_distance > 0.0f)) return false;
  Vec3 on_mesh;
  if (!find_nearest(p, Vec3(max_distance), on_mesh)) return false;
  float d = glm::length(on_mesh - p);
  // The search box reaches further at its corners: with max_distance 1, a point off by (0.9, 0,
  // 0.9) is inside it but about 1.27 away.
  if (d > max_distance) return false;
  hit.position = on_mesh;
  hit.distance = d;
  return true;
}

bool NavMesh::calculate_path(const Vec3& from, const Vec3& to, NavPath& path) {
  path.corners.clear();
  path.status = PathStatus::Invalid;
  if (!impl_->query) return false;
  const Vec3 extents(2.0f, 4.0f, 2.0f);
  Vec3 start, end;
  uint64_t start_ref = 0, end_ref = 0;
  if (!find_nearest(from, extents, start, &start_ref) || !find_nearest(to, extents, end, &end_ref)) return false;
  start.y += impl_->settings.cell_height;  // back onto the polygon surface for Detour
  end.y += impl_->settings.cell_height;
  int npolys = 0;
  dtStatus st = impl_->query->findPath(static_cast<dtPolyRef>(start_ref), static_cast<dtPolyRef>(end_ref), &start.x,
                                       &end.x, &impl_->filter, impl_->polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // When the goal cannot be reached, findPath leads to the polygon it found closest to it, so the
  // last polygon differs from the goal's. The end point is then moved onto that last polygon and
  // the path stops there.
  bool partial = impl_->polys[npolys - 1] != static_cast<dtPolyRef>(end_ref) || dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (partial) impl_->query->closestPointOnPoly(impl_->polys[npolys - 1], &end.x, &end.x, nullptr);
  int ncorners = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, impl_->polys, npolys, impl_->straight, nullptr,
                                                    nullptr, &ncorners, kMaxPathPolys)))
    return false;
  for (int i = 0; i < ncorners; ++i)
    path.corners.emplace_back(impl_->straight[i * 3], impl_->straight[i * 3 + 1] - impl_->settings.cell_height,
                              impl_->straight[i * 3 + 2]);
  path.status = partial ? PathStatus::Partial : PathStatus::Complete;
  return true;
}

}  // namespace engine::nav
