/*
 * Shows the title of the store page asked for and stops game time while the panel is open over a
 * live mission. on_enable and on_disable work as a pair through paused_, so the panel only
 * restarts time that it stopped itself. Closing hides the panel, reactivates the previous one and
 * tells the main camera about the click.
 */
#include "hud/store_panel_stand_in.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kPlayerTag = "Player";
}  // namespace

const char* StorePanelStandIn::page_title(int selection) { return selection == 2 ? "AIR STRIKES" : "MEDIC KITS"; }

void StorePanelStandIn::on_enable() {
  // Only a mission still being played is frozen; an ended one has no player left on the map.
  if (world().find_with_tag(kPlayerTag)) {
    world().set_time_scale(0);
    paused_ = true;
  }
  show_page();
}

void StorePanelStandIn::on_disable() {
  // Opened with no player about, the panel never touched the time scale and must not set it to 1
  // now.
  if (!paused_) return;
  paused_ = false;
  world().set_time_scale(1);
}

void StorePanelStandIn::set_prev_panel(engine::ObjectRef obj) {
  prev_panel = obj;
  // The page may have been chosen after the panel opened.
  show_page();
}

void StorePanelStandIn::close_pressed() {
  engine::GameObject* back = prev_panel.get();
  game_object().set_active(false);
  if (back) back->set_active(true);
  // The camera may have nothing that handles "Click"; the send mode allows for that.
  if (engine::GameObject* camera = world().find_with_tag(kMainCameraTag))
    camera->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void StorePanelStandIn::show_page() {
  if (engine::ui::Text* t = page_text.get()) t->set_text(page_title(store_selection));
}

void StorePanelStandIn::reflect(engine::Reflect<StorePanelStandIn>& r) {
  r.name("StorePanelStandIn");
  r.field("store_selection", &StorePanelStandIn::store_selection);
  r.field("prev_panel", &StorePanelStandIn::prev_panel);
  r.field("page_text", &StorePanelStandIn::page_text);
  r.method("set_prev_panel", &StorePanelStandIn::set_prev_panel);
  r.method("close_pressed", &StorePanelStandIn::close_pressed);
}
