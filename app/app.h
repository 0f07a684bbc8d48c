#pragma once
// The program: command line, backend choice, the frame loop and the console.
#include <functional>

namespace engine {
class SceneRegistry;
}

namespace app {

using SceneSetup = std::function<void(engine::SceneRegistry&)>;

int run(int argc, char** argv, const SceneSetup& register_scenes);

}  // namespace app
