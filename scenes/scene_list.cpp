#include "scenes/scene_list.h"

#include "ai/ai.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_data.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/mission_result.h"
#include "scenes/boot.h"
#include "scenes/mission1/mission_scene.h"
#include "scenes/range/range_scene.h"
#include "scenes/ui_demo.h"

namespace scenes {

void register_all(engine::SceneRegistry& registry) {
  // Known to the console from the start, shared static state included, before a scene
  // carrying them is loaded.
  engine::register_class<GameManager>();
  engine::register_class<GameManager1>();
  engine::register_class<EnemyWaveSystem>();
  engine::register_class<game_starter>();
  engine::register_class<game_data>();
  engine::register_class<MissionResult>();
  engine::register_class<AI>();
  registry.add("boot", build_boot);
  registry.add("ui-demo", [](engine::World& w) { build_ui_demo(w); });
  registry.add("range", build_range);
  registry.add("1", build_mission);
}

}  // namespace scenes
