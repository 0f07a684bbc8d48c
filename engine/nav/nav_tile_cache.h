#pragma once
// Finished navigation tiles by their exact input (triangles and build settings). A scene
// loaded again with the same geometry takes its tile from here instead of running Recast
// again: from memory within a run, and from a folder across runs when one is set (the
// program sets <data folder>/navcache). A file that is damaged, truncated or made from
// other input is ignored and replaced.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"

namespace engine::nav {

class NavTileCache {
 public:
  struct Tile {
    std::vector<unsigned char> data;  // a Detour tile
    int polygons = 0;
    int vertices = 0;
  };

  static NavTileCache& instance();

  void set_folder(std::string folder);  // empty: memory only
  std::string folder() const;

  std::optional<Tile> find(const NavGeometry& geometry, const NavBuildSettings& settings, TileSource& source);
  void add(const NavGeometry& geometry, const NavBuildSettings& settings, const Tile& tile);
  void clear_memory();  // tests: the next find looks on disk

 private:
  struct Entry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    NavBuildSettings settings;
    Tile tile;
  };
  std::optional<Tile> load(const NavGeometry& geometry, const NavBuildSettings& settings) const;
  void store(const NavGeometry& geometry, const NavBuildSettings& settings, const Tile& tile) const;
  std::string path_for(uint64_t key) const;

  static constexpr size_t kEntries = 8;
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::string folder_;
};

}  // namespace engine::nav
