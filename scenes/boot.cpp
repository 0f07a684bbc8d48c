#include "scenes/boot.h"

#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace scenes {
namespace {

// Until the front end's start-up flow lives in the boot scene, it hands over to the
// firing range, the one scene a player can play so far.
class BootHandOff : public engine::Behaviour {
 public:
  std::string next_scene = "range";

  void start() override {
    if (!next_scene.empty() && world().scenes().find(next_scene)) world().load_scene(next_scene);
  }

  static void reflect(engine::Reflect<BootHandOff>& r) {
    r.name("BootHandOff");
    r.field("next_scene", &BootHandOff::next_scene);
  }
};

}  // namespace

void build_boot(engine::World& world) { world.create_object("Boot").add<BootHandOff>(); }

}  // namespace scenes
