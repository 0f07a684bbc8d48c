/*
 * Keeps the chosen loadout in the profile and uses it from there: enabling the panel reads it,
 * each pick writes it, and the closing timer reads it again to equip the weapon. The damage flag
 * is lowered when the panel opens and raised when the timer fires.
 */
#include "hud/lodout_handler.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/image.h"
#include "fps/weapons/weapon_rack.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"

namespace {

// Falls back to loadout 0 when there is no store or no saved choice.
int stored_loadout() {
  const auto* store = engine::prefs::ProfileStore::current();
  return store ? store->get_int(keys::SelectedLoadOut, 0) : 0;
}

void show_picture(const engine::ObjectRef& button, const engine::SpritePtr& picture) {
  engine::GameObject* object = button.get();
  engine::ui::Image* image = object ? object->get<engine::ui::Image>() : nullptr;
  if (!image) return;
  image->sprite = picture;
  image->set_native_size();
}

template <class T>
bool in_range(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

}  // namespace

void LodoutHandler::on_enable() {
  PlayerCanGetDamage = false;
  OnLoadOutsPanels(stored_loadout());
  // Every showing gets the full time, even if an earlier one was cut short.
  cancel_invoke("OFFLoadOut");
  invoke("OFFLoadOut", TimerForLoadOut);
}

// Everything is switched off before the one choice is switched on, so at most one panel stays
// open. An index outside the list leaves them all closed.
void LodoutHandler::OnLoadOutsPanels(int PrNum) {
  for (const engine::ObjectRef& panel : PanelsOfLoadOut)
    if (engine::GameObject* p = panel.get()) p->set_active(false);
  for (const engine::ObjectRef& button : LoadOutButtons) show_picture(button, DeSelectedImage);

  if (auto* store = engine::prefs::ProfileStore::current())
    store->set_int(keys::SelectedLoadOut, PrNum);
  else
    engine::log_debug("LodoutHandler: no profile store; loadout ", PrNum, " not remembered");

  if (in_range(PanelsOfLoadOut, PrNum)) {
    if (engine::GameObject* p = PanelsOfLoadOut[static_cast<size_t>(PrNum)].get()) p->set_active(true);
  } else {
    engine::log_debug("LodoutHandler: no loadout panel ", PrNum);
  }
  if (in_range(LoadOutButtons, PrNum)) show_picture(LoadOutButtons[static_cast<size_t>(PrNum)], SelectedImage);

  // Comes after the store is written, so a HUD that reads the choice from the profile sees the new
  // one.
  if (InGameGUI* hud = InGameGuiScript.get()) hud->UpdateLoadOutGui();
}

void LodoutHandler::OFFLoadOut() {
  PlayerCanGetDamage = true;
  // Loadouts count from 0 and the rack's buttons from 1, so loadout 0 presses button 1.
  if (fps::WeaponRack* rack = PlayerWeaponScript.get()) rack->select_weapon_button(stored_loadout() + 1);
  game_object().set_active(false);
}

// The lowered flag blocks damage only when ModeNum is 1; in other modes hits count even with the
// panel open.
bool LodoutHandler::damage_allowed() const { return PlayerCanGetDamage || GameManager::ModeNum != 1; }

void LodoutHandler::reflect(engine::Reflect<LodoutHandler>& r) {
  r.name("LodoutHandler");
  r.field("PlayerCanGetDamage", &LodoutHandler::PlayerCanGetDamage);
  r.field("TimerForLoadOut", &LodoutHandler::TimerForLoadOut);
  r.field("PanelsOfLoadOut", &LodoutHandler::PanelsOfLoadOut);
  r.field("LoadOutButtons", &LodoutHandler::LoadOutButtons);
  r.field("InGameGuiScript", &LodoutHandler::InGameGuiScript);
  r.field("PlayerWeaponScript", &LodoutHandler::PlayerWeaponScript);
  r.method("OnLoadOutsPanels", &LodoutHandler::OnLoadOutsPanels);
  r.method("OFFLoadOut", &LodoutHandler::OFFLoadOut);
  r.method("damage_allowed", &LodoutHandler::damage_allowed);
}
