#pragma once
namespace engine {
class World;
}

namespace scenes {

// The first scene of every run.
void build_boot(engine::World& world);

}  // namespace scenes
