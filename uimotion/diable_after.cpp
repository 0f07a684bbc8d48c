/*
 * Schedules a call by name on showing and drops it on hiding.
 */
#include "uimotion/diable_after.h"

#include "engine/game_object.h"

void diable_after::on_enable() { invoke("disable", disable_after); }

// The name must match the one given to invoke(), or the pending call survives.
void diable_after::on_disable() { cancel_invoke("disable"); }

void diable_after::disable() { game_object().set_active(false); }

void diable_after::reflect(engine::Reflect<diable_after>& r) {
  r.name("diable_after");
  r.field("disable_after", &diable_after::disable_after);
  r.method("disable", &diable_after::disable);
}
