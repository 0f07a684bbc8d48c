/*
 * Registers the back button and layer that MenuNavigator reads to choose and close panels.
 */
#include "frontend/menu_panel.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"

void MenuPanel::reflect(engine::Reflect<MenuPanel>& r) {
  r.name("MenuPanel");
  r.field("back_button", &MenuPanel::back_button);
  r.field("layer", &MenuPanel::layer);
}
