#pragma once
// Every scene the program can load, by name and build index.
namespace engine {
class SceneRegistry;
}

namespace scenes {

void register_all(engine::SceneRegistry& registry);

}  // namespace scenes
