/*
 * Swaps itself with a menu panel: on_enable() hides the one showing and remembers it in
 * prev_panel, and ok_pressed() closes this panel and shows that one again.
 */
#include "ads/reward_coins.h"

#include "engine/game_object.h"
#include "engine/world.h"

void reward_coins::on_enable() {
  for (const engine::ObjectRef* ref : {&main_menu_panel, &setting_menu_panel, &level_selection_panel,
                                       &character_Selection}) {
    engine::GameObject* panel = ref->get();
    // If none of the four is showing, prev_panel keeps its earlier value, such as one given
    // through set_prev_panel().
    if (panel && panel->active_self()) {
      prev_panel = *ref;
      panel->set_active(false);
    }
  }
}

void reward_coins::ok_pressed() {
  game_object().set_active(false);
  // With nothing remembered, confirming only closes this panel.
  if (engine::GameObject* prev = prev_panel.get()) prev->set_active(true);
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void reward_coins::reflect(engine::Reflect<reward_coins>& r) {
  r.name("reward_coins");
  r.field("main_menu_panel", &reward_coins::main_menu_panel);
  r.field("setting_menu_panel", &reward_coins::setting_menu_panel);
  r.field("level_selection_panel", &reward_coins::level_selection_panel);
  r.field("character_Selection", &reward_coins::character_Selection);
  r.field("prev_panel", &reward_coins::prev_panel);
  r.method("ok_pressed", &reward_coins::ok_pressed);
}
