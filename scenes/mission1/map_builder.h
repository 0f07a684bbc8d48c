#pragma once
// Builds a map's objects from its data: the shared ground, and one inactive subtree per
// environment holding its geometry, its point lists (a child object per list, a point
// object per entry, a red barrel on every barrel point) and its patrol routes (under
// "PatrolRoutes", one object per route with an fps::WaypointSet and its points as
// children).
#include <string>
#include <vector>

#include "engine/handle.h"
#include "mission/level_records.h"
#include "scenes/mission1/map_data.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace fps {
class WaypointSet;
}

namespace scenes::mission1 {

struct BuiltEnvironment {
  engine::GameObject* root = nullptr;
  std::string title;
  Env points;  // the mission's record of this environment's lists
  std::vector<engine::Ref<fps::WaypointSet>> routes;  // in the data's order
};

struct BuiltMap {
  engine::GameObject* ground = nullptr;        // "Ground"
  engine::GameObject* environments = nullptr;  // "Environments"
  std::vector<BuiltEnvironment> list;          // in the data's order
};

// Builds under `parent`; inside a World::Batch when part of a scene.
// `sun`, when given, is the light each environment's look turns to its own sun.
BuiltMap build_map(engine::World& world, engine::GameObject& parent, const MapData& map,
                   engine::GameObject* sun = nullptr);

}  // namespace scenes::mission1
