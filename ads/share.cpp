/*
 * Sends a fixed title, subject and text, ending in the store link, to the share service, and logs
 * at start whether that service is present.
 */
#include "ads/share.h"

#include "ads/links.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/share_service.h"

void Share::start() {
  engine::log_debug(world().find_service<services::ShareService>() ? "sharePluginClass is not null"
                                                                   : "sharePluginClass is null");
}

void Share::share_game() { CallShare_2(); }

void Share::CallShare_2() {
  // Being static, it has no behaviour to ask for a world; with no current one it does nothing.
  engine::World* world = engine::World::current();
  if (!world) return;
  engine::log_debug("share call start");
  world->service<services::ShareService>().share(kTitle, kSubject, std::string(kText) + links::rate_us_link);
  engine::log_debug("share call end");
}

void Share::reflect(engine::Reflect<Share>& r) {
  r.name("Share");
  r.method("share_game", &Share::share_game);
}
