#include "scenes/boot.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "mission/game_manager1.h"
#include "scenes/service_object.h"

namespace scenes {

void write_start_up_defaults(engine::prefs::ProfileStore& store, const keys::BootSeed& seed) {
  keys::FirstRunWrites writes = keys::write_first_run_defaults(store, seed);
  if (writes.sound_value) GameManager1::sound_volume = 0.5f;
  if (writes.music_value) GameManager1::music_volume = 0.5f;
}

void BootSequence::start() {
  if (auto* store = engine::prefs::ProfileStore::current()) {
    write_start_up_defaults(*store, {coin_seed, can_show_direct_rate_us});
  } else {
    engine::log_debug("boot: no profile store, first-run defaults not written");
  }

  // The ads start once the consent answer is known; the service object survives the load.
  if (engine::GameObject* ads = build_service_object(world())) start_ads(world(), *ads);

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
