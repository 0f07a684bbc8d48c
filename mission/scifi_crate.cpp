/*
 * Activates the listed objects in order when OnThem is called, directly or through reflection.
 */
#include "mission/scifi_crate.h"

#include "engine/game_object.h"

void ScifiCrate::OnThem() {
  for (const auto& o : objs) engine::set_active(o, true);
}

void ScifiCrate::reflect(engine::Reflect<ScifiCrate>& r) {
  r.name("ScifiCrate");
  r.field("objs", &ScifiCrate::objs);
  r.method("OnThem", &ScifiCrate::OnThem);
}
