#pragma once
// The mission map as data (assets/maps/*.json): a palette, reusable prefabs, the ground
// every environment shares, and the environments, each with its geometry, its point
// lists and its patrol routes. Walls with gaps, houses, prefab instances and repeats are expanded here into
// plain boxes and cylinders in world space, so the builder and the tests see the same
// solids. docs/map.md describes the format. A bad file throws std::runtime_error naming
// the file and the entry.
#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "scenes/surfaces.h"

namespace scenes::mission1 {

enum class ShapeKind { Box, Cylinder };

// How a part is drawn where surfaces are textured; its collider is its plain shape either
// way, so this never changes what blocks bullets, sight or walking.
enum class PartLook { Plain, Rounded, Bags, Crate, Crown, Wheel, Cabin, Barrel };

struct MapPart {
  ShapeKind kind = ShapeKind::Box;
  std::string name;
  std::string group;             // "Tower1" or "Block2/Container0" for expanded parts; "" when loose
  engine::Vec3 base{0.0f};       // centre of the bottom face, world space
  engine::Vec3 size{1.0f};       // width (x), height, depth (z) before the yaw; a cylinder's are 2r, h, 2r
  float yaw = 0;                 // degrees about y
  engine::Color color;
  Surface surface = Surface::Plain;  // what its palette colour is made of
  PartLook look = PartLook::Plain;
  int layer = 0;
};

struct MapPoint {
  engine::Vec3 position{0.0f};
  float yaw = 0;
};

// The point lists of an environment, in the order of the mission's environment record.
enum PointList {
  kSpawiningPoints,
  kSniperSpawningPoints,
  kSpawiningPointsPlayerTdm,
  kSpawningPointsEnemyTdm,
  kSpawningPointsSniperEnemyTdm,
  kExploisionBarrelSpawningPoints,
  kPointListCount
};
inline constexpr std::array<const char*, kPointListCount> kPointListNames = {
    "SpawiningPoints",        "SniperSpawningPoints",         "SpawiningPointsPlayerTdm",
    "SpawningPointsEnemyTdm", "SpawningPointsSniperEnemyTdm", "ExploisionBarrelSpawningPoints"};

// A patrol route: ground points that a guard walks in order and back again.
struct MapRoute {
  std::string name;  // the route object's name, unique in its environment
  std::vector<engine::Vec3> points;
};

// How an environment is lit: its sky, sun and ambient light, applied when it is chosen.
struct MapLook {
  engine::Color zenith{0.28f, 0.48f, 0.78f, 1};
  engine::Color horizon{0.66f, 0.74f, 0.82f, 1};  // also the fog, so far things melt into the sky
  engine::Color below{0.45f, 0.44f, 0.4f, 1};      // the sky under the horizon
  engine::Vec2 sun{52, -35};                        // pitch and yaw, degrees
  engine::Color sun_color{1.0f, 0.95f, 0.85f, 1};
  float sun_intensity = 0.95f;
  engine::Color ambient_sky{0.5f, 0.54f, 0.6f, 1};
  engine::Color ambient_ground{0.34f, 0.31f, 0.27f, 1};
  float cloud_cover = 0.45f;
};

struct MapEnvironment {
  std::string name;   // the scene object's name
  std::string title;  // shown to the player
  bool ifScniperAllowed = false;
  // Where the start panel's preview camera stands and what it looks at.
  engine::Vec3 overview_at{0.0f};
  engine::Vec3 overview_look_at{0.0f};
  std::vector<MapPart> parts;
  std::array<std::vector<MapPoint>, kPointListCount> points;
  std::vector<MapRoute> routes;
  MapLook look;
};

struct MapData {
  std::string title;
  float extent = 160;  // across the whole map; sizes the fog
  std::vector<MapPart> ground;
  std::vector<MapEnvironment> environments;
};

MapData parse_map(const std::string& json_text, const std::string& source_name);
MapData load_map(const std::string& path);

// Whether a point lies inside the part's solid grown by `margin` sideways (a cylinder
// counts as its bounding box, as its collider does).
bool part_contains(const MapPart& part, const engine::Vec3& point, float margin = 0);

}  // namespace scenes::mission1
