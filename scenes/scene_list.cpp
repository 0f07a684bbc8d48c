#include "scenes/scene_list.h"

#include "engine/scene.h"
#include "scenes/boot.h"
#include "scenes/mission1/mission_scene.h"
#include "scenes/range/range_scene.h"
#include "scenes/ui_demo.h"

namespace scenes {

void register_all(engine::SceneRegistry& registry) {
  registry.add("boot", build_boot);
  registry.add("ui-demo", [](engine::World& w) { build_ui_demo(w); });
  registry.add("range", build_range);
  registry.add("1", build_mission);
}

}  // namespace scenes
