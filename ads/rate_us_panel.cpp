/*
 * Each button handler first has the main camera play its part through a "Click" message, then
 * opens the rating page, switches panels or asks to quit. Panels are closed by deactivating the
 * object this component sits on.
 */
#include "ads/rate_us_panel.h"

#include "ads/links.h"
#include "engine/game_object.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"

void rate_us_panel::click() {
  // A scene without a main camera, or a camera without a handler for the message, is accepted
  // silently.
  if (engine::GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void rate_us_panel::rate_us_pressed() {
  click();
  world().service<engine::platform::Platform>().open_url(links::rate_us_link);
  // Records the press, not a rating: it is set once the page has been requested, whatever the
  // player does there.
  if (auto* store = engine::prefs::ProfileStore::current()) store->set_int(keys::rate_us_pressed, 1);
}

void rate_us_panel::rate_us_ingame_pressed() {
  // Sends the click message too, so it is not sent again here.
  rate_us_pressed();
  game_object().set_active(false);
}

void rate_us_panel::close_ingame_pressed() {
  click();
  game_object().set_active(false);
}

void rate_us_panel::open_mainmenu_pressed() {
  click();
  // With no menu assigned the dialog just closes.
  if (engine::GameObject* menu = mainMenu.get()) menu->set_active(true);
  game_object().set_active(false);
}

void rate_us_panel::close_main_menu_pressed() {
  click();
  world().service<engine::platform::Platform>().request_quit();
}

void rate_us_panel::reflect(engine::Reflect<rate_us_panel>& r) {
  r.name("rate_us_panel");
  r.field("mainMenu", &rate_us_panel::mainMenu);
  r.method("rate_us_pressed", &rate_us_panel::rate_us_pressed);
  r.method("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed);
  r.method("close_ingame_pressed", &rate_us_panel::close_ingame_pressed);
  r.method("open_mainmenu_pressed", &rate_us_panel::open_mainmenu_pressed);
  r.method("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
}
