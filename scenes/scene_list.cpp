#include "scenes/scene_list.h"

#include "engine/scene.h"
#include "scenes/boot.h"
#ifdef RAVELIN_HAVE_UI_DEMO
#include "scenes/ui_demo.h"
#endif

namespace scenes {

void register_all(engine::SceneRegistry& registry) {
  registry.add("boot", build_boot);
#ifdef RAVELIN_HAVE_UI_DEMO
  registry.add("ui-demo", build_ui_demo);
#endif
}

}  // namespace scenes
