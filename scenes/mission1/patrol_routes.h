#pragma once
// Gives guards a route to walk. The spawner's soldiers appear on spawn points; one that
// stands near a patrol route of the environment in play walks it, starting at the route's
// point nearest to him; the others guard the spot they spawned on. Hunters, snipers and
// soldiers told to stand watch keep no route.
#include <functional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}
namespace fps {
class WaypointSet;
}

namespace scenes::mission1 {

struct BuiltMap;

// How near a route's nearest point must be for a guard to take it: a couple of aisles or
// a yard's width, so a guard does not walk half the map to reach his beat.
inline constexpr float kPatrolPickUpRadius = 14.0f;

struct RouteChoice {
  fps::WaypointSet* route = nullptr;  // null: no route near enough
  int firstWaypoint = 0;              // one-based index of its nearest point (the earlier of two as near)
  float distance = 0;
};

// Among the routes that are active in the scene (those of the environment in play), the
// one whose nearest point is nearest to `position`, if that point is within `radius`.
RouteChoice nearest_route(const std::vector<engine::Ref<fps::WaypointSet>>& routes, const engine::Vec3& position,
                          float radius = kPatrolPickUpRadius);

// Sets the soldier's brain on the nearest route (waypointSet, firstWaypoint) unless it
// hunts, is a sniper or stands watch. Returns whether it got one.
bool assign_patrol_route(engine::GameObject& soldier, const std::vector<engine::Ref<fps::WaypointSet>>& routes,
                         float radius = kPatrolPickUpRadius);

// Every route of every environment of the map; only the active environment's count when
// a soldier spawns.
std::vector<engine::Ref<fps::WaypointSet>> all_routes(const BuiltMap& map);

// For EnemyWaveSystem::on_spawned.
std::function<void(engine::GameObject&)> patrol_route_hook(std::vector<engine::Ref<fps::WaypointSet>> routes,
                                                           float radius = kPatrolPickUpRadius);

}  // namespace scenes::mission1
