/*
 * Deactivates its own object when called, and registers that method by name.
 */
#include "uimotion/off_switch_pane.h"

#include "engine/game_object.h"

void OffSwitchPane::OffThis() { game_object().set_active(false); }

void OffSwitchPane::reflect(engine::Reflect<OffSwitchPane>& r) {
  r.name("OffSwitchPane");
  r.method("OffThis", &OffSwitchPane::OffThis);
}
