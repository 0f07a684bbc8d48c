/*
 * Stores a route as object handles and converts between an index and the object there, with null
 * or -1 when there is no match.
 */
#include "fps/soldiers/waypoint_set.h"

#include "engine/game_object.h"

namespace fps {

void WaypointSet::awake() {
  if (!points.empty()) return;
  const auto& children = game_object().children();
  points.reserve(children.size());
  for (engine::GameObject* c : children) points.emplace_back(c);
}

engine::GameObject* WaypointSet::point(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return points[static_cast<size_t>(index)].get();
}

int WaypointSet::index_of(const engine::GameObject* p) const {
  if (!p) return -1;
  // An object listed twice gives its first index; emptied handles cannot match, as p is not null
  // here.
  for (int i = 0; i < count(); ++i)
    if (points[static_cast<size_t>(i)].get() == p) return i;
  return -1;
}

void WaypointSet::reflect(engine::Reflect<WaypointSet>& r) {
  r.name("WaypointSet");
  r.field("points", &WaypointSet::points);
}

}  // namespace fps
