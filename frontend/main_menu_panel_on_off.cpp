/*
 * Registers the four object references under their own names for reflection to reach; the
 * behaviour runs no logic on them in this code.
 */
#include "frontend/main_menu_panel_on_off.h"

#include "engine/game_object.h"
#include "engine/reflect.h"

void main_menu_panel_on_off::reflect(engine::Reflect<main_menu_panel_on_off>& r) {
  r.name("main_menu_panel_on_off");
  r.field("Env", &main_menu_panel_on_off::Env);
  r.field("Env_camera", &main_menu_panel_on_off::Env_camera);
  r.field("main_menu_canvas", &main_menu_panel_on_off::main_menu_canvas);
  r.field("main_menu_canvas_camera", &main_menu_panel_on_off::main_menu_canvas_camera);
}
