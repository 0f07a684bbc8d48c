#include "scenes/boot.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "frontend/first_run_defaults.h"
#include "mission/game_manager1.h"

namespace scenes {

void BootSequence::start() {
  if (auto* store = engine::prefs::ProfileStore::current()) {
    keys::FirstRunWrites writes = keys::write_first_run_defaults(*store, {coin_seed, can_show_direct_rate_us});
    // A fresh volume setting and the shared volume must agree before any scene plays a sound.
    if (writes.sound_value) GameManager1::sound_volume = 0.5f;
    if (writes.music_value) GameManager1::music_volume = 0.5f;
  } else {
    engine::log_debug("boot: no profile store, first-run defaults not written");
  }

  auto& scenes = world().scenes();
  if (!next_scene.empty() && scenes.find(next_scene)) {
    world().load_scene(next_scene);
  } else if (!fallback_scene.empty() && scenes.find(fallback_scene)) {
    engine::log_debug("boot: scene '", next_scene, "' is not registered, loading '", fallback_scene, "'");
    world().load_scene(fallback_scene);
  } else {
    engine::log_warning("boot: neither '", next_scene, "' nor '", fallback_scene, "' is registered; staying in boot");
  }
}

void BootSequence::reflect(engine::Reflect<BootSequence>& r) {
  r.name("BootSequence");
  r.field("coin_seed", &BootSequence::coin_seed);
  r.field("can_show_direct_rate_us", &BootSequence::can_show_direct_rate_us);
  r.field("next_scene", &BootSequence::next_scene);
  r.field("fallback_scene", &BootSequence::fallback_scene);
}

void build_boot(engine::World& world) { world.create_object("Boot").add<BootSequence>(); }

}  // namespace scenes
