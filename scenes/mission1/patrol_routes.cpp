/*
 * Finds the patrol point nearest to a soldier and writes its route and index into his AI.
 * patrol_route_hook wraps this as a callback over a list of routes, such as the one all_routes
 * gathers from every environment. Whether a route is active is checked at each search, so one list
 * serves whichever environment is in play.
 */
#include "scenes/mission1/patrol_routes.h"

#include <utility>

#include "ai/ai.h"
#include "engine/game_object.h"
#include "fps/soldiers/waypoint_set.h"
#include "scenes/mission1/map_builder.h"

namespace scenes::mission1 {

RouteChoice nearest_route(const std::vector<engine::Ref<fps::WaypointSet>>& routes, const engine::Vec3& position,
                          float radius) {
  RouteChoice best;
  for (const engine::Ref<fps::WaypointSet>& ref : routes) {
    fps::WaypointSet* route = ref.get();
    if (!route || !route->game_object().active_in_hierarchy()) continue;
    for (int i = 0; i < route->count(); ++i) {
      const engine::GameObject* point = route->point(i);
      if (!point) continue;
      const float d = glm::distance(point->transform().position(), position);
      // The radius is inclusive, and the strict comparison keeps the earlier of two equal points.
      // best.distance starts at 0, so the first hit has to be let in by the null route.
      if (d <= radius && (!best.route || d < best.distance)) {
        best.route = route;
        best.firstWaypoint = i + 1;
        best.distance = d;
      }
    }
  }
  return best;
}

bool assign_patrol_route(engine::GameObject& soldier, const std::vector<engine::Ref<fps::WaypointSet>>& routes,
                         float radius) {
  AI* brain = soldier.get<AI>();
  // These flags are read only now, so they must be set before the call.
  if (!brain || brain->huntPlayer || brain->IsSniper || brain->standWatch) return false;
  const RouteChoice choice = nearest_route(routes, soldier.transform().position(), radius);
  if (!choice.route) return false;
  brain->waypointSet = *choice.route;
  brain->firstWaypoint = choice.firstWaypoint;
  return true;
}

std::vector<engine::Ref<fps::WaypointSet>> all_routes(const BuiltMap& map) {
  std::vector<engine::Ref<fps::WaypointSet>> routes;
  for (const BuiltEnvironment& env : map.list) routes.insert(routes.end(), env.routes.begin(), env.routes.end());
  return routes;
}

std::function<void(engine::GameObject&)> patrol_route_hook(std::vector<engine::Ref<fps::WaypointSet>> routes,
                                                           float radius) {
  // The callback owns its list of references; a route that has since gone yields null and is
  // skipped.
  return [routes = std::move(routes), radius](engine::GameObject& soldier) {
    assign_patrol_route(soldier, routes, radius);
  };
}

}  // namespace scenes::mission1
