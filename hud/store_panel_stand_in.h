#pragma once
// Holds the in-mission store's place until the consumables store exists: the panel the HUD
// opens when the player is out of air strikes or medic kits, or buys from the failure
// panel. It names the page asked for, freezes a running mission while it is open (as the
// store will), and its close button returns to the panel that opened it.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class StorePanelStandIn : public engine::Behaviour {
 public:
  int store_selection = 1;          // the page asked for: 1 medic kits, 2 air strikes
  engine::ObjectRef prev_panel;     // where the close button returns
  engine::Ref<engine::ui::Text> page_text;

  void on_enable() override;
  void on_disable() override;
  // Reached as the named message "set_prev_panel".
  void set_prev_panel(engine::ObjectRef obj);
  // The close button: hide the store and show the panel it was opened from.
  void close_pressed();
  // The page's title for a selection; anything but 2 is the medic-kit page.
  static const char* page_title(int selection);

  static void reflect(engine::Reflect<StorePanelStandIn>& r);

 private:
  void show_page();
  bool paused_ = false;
};
