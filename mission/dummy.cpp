/*
 * Acts on each enable, so Obj is hidden again every time.
 */
#include "mission/dummy.h"

#include "engine/game_object.h"

void Dummy::on_enable() { engine::set_active(Obj, false); }

void Dummy::reflect(engine::Reflect<Dummy>& r) {
  r.name("Dummy");
  r.field("Obj", &Dummy::Obj);
}
