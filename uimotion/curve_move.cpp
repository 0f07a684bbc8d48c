/*
 * Adds two reasons to hold the shared slide still, which the base update() asks about before it
 * moves anything.
 */
#include "uimotion/curve_move.h"

#include "engine/game_object.h"
#include "hud/in_game_gui.h"

bool curveMove::waits() const {
  if (InGameGUI::IsGiftShown) return true;
  const engine::GameObject* rate = rate_us_panel.get();
  // A panel under a hidden parent counts as hidden and does not hold the slide.
  return rate && rate->active_in_hierarchy();
}

void curveMove::reflect(engine::Reflect<curveMove>& r) {
  r.name("curveMove");
  reflect_fields(r);
  r.field("rate_us_panel", &curveMove::rate_us_panel);
}
