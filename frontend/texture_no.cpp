/*
 * Sends the number on unchanged; an unset obj is skipped, and a target that does not handle the
 * message is tolerated.
 */
#include "frontend/texture_no.h"

#include "engine/game_object.h"
#include "engine/reflect.h"

void texture_no::texture_is(int no) {
  if (engine::GameObject* o = obj.get()) o->send_message("change_tex", no, engine::SendMode::DontRequireReceiver);
}

void texture_no::reflect(engine::Reflect<texture_no>& r) {
  r.name("texture_no");
  r.field("obj", &texture_no::obj);
  r.method("texture_is", &texture_no::texture_is);
}
