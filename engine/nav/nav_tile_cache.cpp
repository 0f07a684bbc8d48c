/*
 * Looks a finished tile up among the entries in memory first and then in a file named after a hash
 * of the input; an added tile goes to memory and, when a folder is set, to such a file. The hash
 * only picks the file name: a hit in either place needs equal triangles and settings, so two
 * inputs with the same hash cost a rebuild and not a wrong mesh. find and add hold the mutex
 * throughout, disk work included, and load, store and path_for read the folder under that lock
 * without taking it themselves.
 */
#include "engine/nav/nav_tile_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace engine::nav {
namespace {

// All eight bytes are compared, the closing zero included. Changing FileHeader or the order of the
// blocks after it calls for a new value here, so that files in the old layout are turned away.
constexpr char kMagic[8] = {'R', 'V', 'N', 'A', 'V', 'T', '1', '\0'};
// Bounds the allocation load makes for the tile, whose size comes from the file before any
// checksum has been tested.
constexpr uint64_t kMaxBytes = 64ull << 20;  // far above any map we build

// Written and read as raw memory. Each field takes eight bytes, so there is no padding: 72 bytes,
// followed by vertices, triangles, settings and tile in that order.
struct FileHeader {
  char magic[8];
  uint64_t key;
  uint64_t vertex_floats;
  uint64_t triangle_ints;
  uint64_t settings_bytes;
  uint64_t tile_bytes;
  int64_t polygons;
  int64_t vertices;
  uint64_t checksum;  // of everything after the header
};

// FNV-1a: xor a byte in, then multiply, wrapping at 64 bits. Taking the running hash as h lets
// several blocks be chained; an empty block returns h unchanged.
uint64_t fnv(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

constexpr uint64_t kFnvBasis = 14695981039346656037ull;

uint64_t input_hash(const std::vector<float>& vertices, const std::vector<int>& triangles,
                    const NavBuildSettings& settings) {
  uint64_t h = fnv(kFnvBasis, vertices.data(), vertices.size() * sizeof(float));
  h = fnv(h, triangles.data(), triangles.size() * sizeof(int));
  // Hashing the struct's memory works because it holds only four-byte floats and an int, with no
  // padding. A field that brings padding would make equal settings hash, and compare in
  // same_input, as different.
  return fnv(h, &settings, sizeof(settings));
}

uint64_t key_of(const NavGeometry& g, const NavBuildSettings& s) { return input_hash(g.vertices, g.triangles, s); }

// What a file's checksum covers: its input and its tile.
uint64_t checksum_of(const std::vector<float>& vertices, const std::vector<int>& triangles,
                     const NavBuildSettings& settings, const std::vector<unsigned char>& tile) {
  return fnv(input_hash(vertices, triangles, settings), tile.data(), tile.size());
}

bool same_input(const std::vector<float>& v, const std::vector<int>& t, const NavBuildSettings& s,
                const NavGeometry& g, const NavBuildSettings& gs) {
  // Settings are compared by their bits, the triangles by value. A vertex that is NaN is unequal
  // even to itself, so such input gets no hit.
  return std::memcmp(&s, &gs, sizeof(s)) == 0 && t == g.triangles && v == g.vertices;
}

}  // namespace

NavTileCache& NavTileCache::instance() {
  static NavTileCache cache;
  return cache;
}

void NavTileCache::set_folder(std::string folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
}

std::string NavTileCache::folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void NavTileCache::clear_memory() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

// On a miss source keeps the value the caller gave it.
std::optional<NavTileCache::Tile> NavTileCache::find(const NavGeometry& g, const NavBuildSettings& s,
                                                     TileSource& source) {
  std::lock_guard lock(mutex_);
  for (const Entry& e : entries_)
    if (same_input(e.vertices, e.triangles, e.settings, g, s)) {
      source = TileSource::Memory;
      return e.tile;
    }
  if (folder_.empty()) return std::nullopt;
  std::optional<Tile> tile = load(g, s);
  if (!tile) return std::nullopt;
  // Drops the entry that was inserted first. A hit does not move its entry back, so age counts
  // here and not use.
  if (entries_.size() >= kEntries) entries_.pop_front();
  entries_.push_back({g.vertices, g.triangles, s, *tile});
  source = TileSource::Disk;
  return tile;
}

// Meant for input that find has just missed: equal entries are not looked for, and a second one
// would sit behind the first, which find returns.
void NavTileCache::add(const NavGeometry& g, const NavBuildSettings& s, const Tile& tile) {
  std::lock_guard lock(mutex_);
  if (entries_.size() >= kEntries) entries_.pop_front();
  entries_.push_back({g.vertices, g.triangles, s, tile});
  if (!folder_.empty()) store(g, s, tile);
}

std::string NavTileCache::path_for(uint64_t key) const {
  // Sixteen hex digits, eight characters of ending and the terminator make 25, within the 32. Key
  // 0xab gives 00000000000000ab.navtile.
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx.navtile", static_cast<unsigned long long>(key));
  return folder_ + "/" + name;
}

std::optional<NavTileCache::Tile> NavTileCache::load(const NavGeometry& g, const NavBuildSettings& s) const {
  const std::string path = path_for(key_of(g, s));
  std::ifstream in(path, std::ios::binary);
  // A file that is not there is an ordinary miss, so nothing is logged.
  if (!in) return std::nullopt;
  FileHeader h{};
  // The sizes are checked against the caller's geometry before they are used to allocate, so a
  // damaged header cannot ask for huge vectors.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof(h)) || std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 ||
      h.vertex_floats != g.vertices.size() || h.triangle_ints != g.triangles.size() ||
      h.settings_bytes != sizeof(NavBuildSettings) || h.tile_bytes == 0 || h.tile_bytes > kMaxBytes ||
      h.polygons < 0 || h.vertices < 0 || h.polygons > INT32_MAX || h.vertices > INT32_MAX) {
    log_warning("navigation cache: ", path, " is not a tile of this map; building again");
    return std::nullopt;
  }
  std::vector<float> vertices(h.vertex_floats);
  std::vector<int> triangles(h.triangle_ints);
  NavBuildSettings settings;
  Tile tile;
  tile.data.resize(h.tile_bytes);
  in.read(reinterpret_cast<char*>(vertices.data()), static_cast<std::streamsize>(vertices.size() * sizeof(float)));
  in.read(reinterpret_cast<char*>(triangles.data()), static_cast<std::streamsize>(triangles.size() * sizeof(int)));
  in.read(reinterpret_cast<char*>(&settings), sizeof(settings));
  in.read(reinterpret_cast<char*>(tile.data.data()), static_cast<std::streamsize>(tile.data.size()));
  // One stream test covers the four reads, since a short read makes the later ones fail too. It
  // comes first so that half-filled buffers are not hashed.
  if (!in || checksum_of(vertices, triangles, settings, tile.data) != h.checksum || !same_input(vertices, triangles, settings, g, s)) {
    log_warning("navigation cache: ", path, " is damaged or made from other input; building again");
    return std::nullopt;
  }
  tile.polygons = static_cast<int>(h.polygons);
  tile.vertices = static_cast<int>(h.vertices);
  return tile;
}

// Failure is only logged at debug level; the caller still has the tile in memory.
void NavTileCache::store(const NavGeometry& g, const NavBuildSettings& s, const Tile& tile) const {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string path = path_for(key_of(g, s));
  const std::string partial = path + ".partial";
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.key = key_of(g, s);
  h.vertex_floats = g.vertices.size();
  h.triangle_ints = g.triangles.size();
  h.settings_bytes = sizeof(NavBuildSettings);
  h.tile_bytes = tile.data.size();
  h.polygons = tile.polygons;
  h.vertices = tile.vertices;
  h.checksum = checksum_of(g.vertices, g.triangles, s, tile.data);
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(reinterpret_cast<const char*>(g.vertices.data()),
              static_cast<std::streamsize>(g.vertices.size() * sizeof(float)));
    out.write(reinterpret_cast<const char*>(g.triangles.data()),
              static_cast<std::streamsize>(g.triangles.size() * sizeof(int)));
    out.write(reinterpret_cast<const char*>(&s), sizeof(s));
    out.write(reinterpret_cast<const char*>(tile.data.data()), static_cast<std::streamsize>(tile.data.size()));
    if (!out) {
      log_debug("navigation cache: cannot write ", partial);
      std::filesystem::remove(partial, ec);
      return;
    }
  }
  // A run killed while writing leaves only the partial file, never a torn tile.
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    log_debug("navigation cache: cannot write ", path, ": ", ec.message());
    std::filesystem::remove(partial, ec);
  }
}

}  // namespace engine::nav
