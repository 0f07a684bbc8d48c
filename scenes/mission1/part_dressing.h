#pragma once
// The drawn looks of map parts beyond their plain shape: rows of rounded sandbags, crates
// with framed edges, layered tree crowns, wheels with hubs, sloping car cabins, barrels
// with rims. Only drawn objects are made (no colliders), so the solids that gameplay,
// sight lines and navigation use stay exactly the map's boxes and cylinders.
#include "engine/math.h"
#include "scenes/mission1/map_data.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace scenes::mission1 {

// Whether the part's look is drawn instead of its plain shape: in a window above the low
// quality, and only for parts with a look.
bool dressed(engine::World& world, const MapPart& part);
// The part's look under `parent`, standing where the part stands.
void dress_part(engine::World& world, engine::GameObject& parent, const MapPart& part);
// Rims round a drum standing on `base` and a lid with its bung, drawn over a plain barrel.
void dress_drum(engine::World& world, engine::GameObject& parent, const engine::Vec3& base, float radius, float height,
                engine::Color color);

}  // namespace scenes::mission1
