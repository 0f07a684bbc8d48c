/*
 * Closes this screen, shows the panel it came from or else the default one, and asks the main
 * camera for the back sound.
 */
#include "frontend/menu_shell.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"

void menu_shell::set_prev_panel(engine::GameObject* panel) {
  prev_panel = panel ? engine::ObjectRef(*panel) : engine::ObjectRef{};
}

void menu_shell::back_pressed() {
  // Copied before the screen is deactivated, because on_disable clears prev_panel and the return
  // target would be lost.
  engine::ObjectRef to = prev_panel ? prev_panel : default_prev;
  game_object().set_active(false);
  if (engine::GameObject* o = to.get()) o->set_active(true);
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("play_back_sound", {}, engine::SendMode::DontRequireReceiver);
}

void menu_shell::reflect(engine::Reflect<menu_shell>& r) {
  r.name("menu_shell");
  r.field("prev_panel", &menu_shell::prev_panel);
  r.field("default_prev", &menu_shell::default_prev);
  r.method("set_prev_panel", &menu_shell::set_prev_panel);
  r.method("back_pressed", &menu_shell::back_pressed);
}
