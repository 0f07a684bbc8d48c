/*
 * Shows one panel of a list at a time. Both paging methods move CurrentPanel, redraw through
 * show_current and then send a click to the main camera's object, even when the index could not
 * move.
 */
#include "frontend/language_handler.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

// Everything is hidden before the chosen panel is shown, so no earlier one stays up. An index
// outside the list leaves them all hidden.
void languageHandler::show_current() {
  for (const auto& p : Panels)
    if (engine::GameObject* o = p.get()) o->set_active(false);
  if (CurrentPanel >= 0 && CurrentPanel < static_cast<int>(Panels.size()))
    if (engine::GameObject* o = Panels[static_cast<size_t>(CurrentPanel)].get()) o->set_active(true);
}

void languageHandler::NextPressed() {
  const int last = static_cast<int>(Panels.size()) - 1;
  // With four panels last is 3, and paging on from 3 wraps to 1.
  if (last >= 1) CurrentPanel = CurrentPanel + 1 > last ? 1 : CurrentPanel + 1;
  show_current();
  click();
}

void languageHandler::PrePressed() {
  const int last = static_cast<int>(Panels.size()) - 1;
  // Paging back from 1 would reach 0, so it goes to the last panel instead; a start at 0 goes
  // there too.
  if (last >= 1) CurrentPanel = CurrentPanel - 1 <= 0 ? last : CurrentPanel - 1;
  show_current();
  click();
}

void languageHandler::click() {
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void languageHandler::reflect(engine::Reflect<languageHandler>& r) {
  r.name("languageHandler");
  r.field("CurrentPanel", &languageHandler::CurrentPanel);
  r.field("Panels", &languageHandler::Panels);
  r.method("NextPressed", &languageHandler::NextPressed);
  r.method("PrePressed", &languageHandler::PrePressed);
}
