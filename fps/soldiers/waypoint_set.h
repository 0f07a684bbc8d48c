#pragma once
// A patrol route: an ordered list of points (by default the children of its object, in
// order).
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace fps {

class WaypointSet : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> points;

  // Fills `points` from the children when it is empty.
  void awake() override;
  int count() const { return static_cast<int>(points.size()); }
  engine::GameObject* point(int index) const;  // null when out of range or gone
  int index_of(const engine::GameObject* point) const;  // -1 when not on the route

  static void reflect(engine::Reflect<WaypointSet>& r);
};

}  // namespace fps
