#pragma once
// The firing range ("range"): lanes of targets at 10 to 100 units, soldiers standing on
// posts (one of them a companion), a wall with a doorway, crates that fly when shot and
// every weapon of the rack to try.
namespace engine {
class World;
}

namespace scenes {

void build_range(engine::World& world);

}  // namespace scenes
