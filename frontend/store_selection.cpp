/*
 * Runs the store panel from opening to closing. Enabling it goes through enter, which pauses a
 * running mission, reads the profile and shows the tab in active_panel_no; disabling it undoes the
 * pause. A buy button leads through its purchase_meta to the purchase functions, and
 * after_purchase turns the result into a sound, a message or a fresh reading of the counts. The
 * totals held here are copies for display, and the price is checked against the profile instead.
 * The ways out hide this object, and prev_panel decides where BACK leads.
 */
#include "frontend/store_selection.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "frontend/purchase_meta.h"
#include "hud/show_values.h"
#include "mission/game_manager.h"
#include "mission/store_item_controller.h"

using engine::GameObject;
using engine::prefs::ProfileStore;
using frontend::Purchase;

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

// The equality tests bind tighter than the conditional: 2 and 3 pass through, while 0, 7 or -1
// become 1.
int store_selection::normalised_tab(int tab) { return tab == kAirStrikeTab || tab == kArmourTab ? tab : kMedicTab; }

// An unset reference is skipped, so a scene may leave out optional parts such as the marks or the
// message.
void store_selection::show(const engine::ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}

void store_selection::send_to_camera(const char* message, bool require_receiver) {
  if (GameObject* camera = world().find_with_tag(kMainCameraTag))
    camera->send_message(message, {},
                         require_receiver ? engine::SendMode::RequireReceiver : engine::SendMode::DontRequireReceiver);
}

// Without a GameManager the mission counts as still running.
bool store_selection::mission_ended() const {
  const GameManager* manager = world().find_first<GameManager>(true);
  return manager && manager->is_game_ended();
}

void store_selection::start() {
  if (GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag)) ads_obj = *ads;
}

void store_selection::on_enable() { enter(); }

// Every opening: the mission is paused (keeping the time scale found), the counts are
// read again and the tab asked for is normalised.
void store_selection::enter() {
  // Worked out afresh at each opening, since it decides the pausing here and later what PLAY and
  // BACK do.
  is_game_play = world().find_with_tag(kPlayerTag) != nullptr;
  if (is_game_play && !mission_ended()) {
    // Only the first pause records the scale. If enter ran again while paused, it would read back
    // the store's own 0, and closing would leave the mission frozen.
    if (!paused_) time_scale_found_ = world().pending_time_scale();
    paused_ = true;
    world().set_time_scale(0);
  }
  show(not_enough_message, false);
  get_count_of_items();
  active_panel_no = normalised_tab(active_panel_no);
  show_tab();
}

// The flag is cleared even when the mission has ended in the meantime, so the next opening records
// a new time scale. The scale itself is put back only while the mission still runs.
void store_selection::on_disable() {
  show(not_enough_message, false);
  if (!paused_) return;
  paused_ = false;
  if (!mission_ended()) world().set_time_scale(time_scale_found_);
}

// Shows the page and the mark whose index equals active_panel_no and hides the others. Entry 0
// stays hidden because a normalised tab is at least 1.
void store_selection::show_tab() {
  for (size_t i = 0; i < active_panel.size(); ++i) show(active_panel[i], static_cast<int>(i) == active_panel_no);
  for (size_t i = 0; i < tab_marks.size(); ++i) show(tab_marks[i], static_cast<int>(i) == active_panel_no);
}

// Brings everything on view in line with the profile: the totals, the armour's two states, the
// value displays and, in a mission, the item controller's own counts. With no profile the totals
// keep their last values.
void store_selection::get_count_of_items() {
  const ProfileStore* store = ProfileStore::current();
  if (store) {
    total_coins = store->get_int(keys::total_coins);
    total_medi_pack = store->get_int(keys::medic_pack_count);
    total_air_strike_pack = store->get_int(keys::air_strike_count);
  }
  // No profile counts as armour off, so the offer is shown and the owned sign hidden.
  const bool armour_on = store && store->get_int(keys::armour_equipped) == 1;
  show(armour_offer, !armour_on);
  show(armour_owned, armour_on);
  show_values::show_all(world());
  if (is_game_play)
    if (store_item_controller* items = world().find_first<store_item_controller>()) items->calculate_variable_values();
}

void store_selection::MedicPressed() {
  active_panel_no = kMedicTab;
  show_tab();
  send_to_camera("Click");
}

void store_selection::AirStrikePressed() {
  active_panel_no = kAirStrikeTab;
  show_tab();
  send_to_camera("Click");
}

void store_selection::ArmourPressed() {
  // The size is tested before the entry is read. A panel with entries 0 to 2 only, or with entry 3
  // unset, opens the medic tab instead.
  active_panel_no = active_panel.size() > kArmourTab && active_panel[kArmourTab] ? kArmourTab : kMedicTab;
  show_tab();
  send_to_camera("Click");
}

// The tabs in a ring over those the panel has.
void store_selection::next_weapon_btn_click() {
  // The tab count is the number of entries less the unused entry 0, held to 1 to 3. The size
  // becomes an int before 1 is taken off, so an empty list gives -1, raised to 1, and not a huge
  // unsigned number.
  const int tabs = std::max(1, std::min<int>(kArmourTab, static_cast<int>(active_panel.size()) - 1));
  // The remainder makes the ring. With 3 tabs, 1 goes to 2 and 3 goes to 3 % 3 + 1 = 1; with 2
  // tabs, 2 goes back to 1.
  active_panel_no = normalised_tab(active_panel_no) % tabs + 1;
  show_tab();
  send_to_camera("Click");
}

void store_selection::prev_weapon_btn_click() {
  const int tabs = std::max(1, std::min<int>(kArmourTab, static_cast<int>(active_panel.size()) - 1));
  // Held to the tabs present before stepping back: with 2 tabs a stored 3 counts as 2 and goes to
  // 1, and from 1 the ring closes to 2.
  const int current = std::min(normalised_tab(active_panel_no), tabs);
  active_panel_no = current == 1 ? tabs : current - 1;
  show_tab();
  send_to_camera("Click");
}

// CurrentPanelsOpened keeps the number as asked, while active_panel_no gets the normalised one. On
// a hidden store the tab is only noted, and enter shows it at the next opening.
void store_selection::open_store_panel_no(int temp) {
  active_panel_no = normalised_tab(temp);
  CurrentPanelsOpened = temp;
  if (game_object().active_in_hierarchy()) show_tab();
  send_to_camera("Click", true);
}

// Makes no click, unlike open_store_panel_no, so a sender can choose the tab ahead of opening the
// panel.
void store_selection::set_active_panel_no(int tab) {
  active_panel_no = normalised_tab(tab);
  if (game_object().active_in_hierarchy()) show_tab();
}

// The pack's size and price come from the button pressed, so one method serves all packs of a
// kind. A null object or a button without purchase_meta buys nothing and only clicks.
void store_selection::buy_pack(GameObject* obj_clicked, const char* count_key) {
  const purchase_meta* meta = obj_clicked ? obj_clicked->get<purchase_meta>() : nullptr;
  if (!meta) {
    engine::log_debug("store_selection: the button pressed carries no purchase_meta");
    send_to_camera("Click");
    return;
  }
  // The namespace must be written out: inside the class, plain buy_pack names this member and
  // hides the free function.
  after_purchase(frontend::buy_pack(ProfileStore::current(), count_key, meta->number_of_items, meta->price));
}

void store_selection::buy_medic_pack(GameObject* obj_clicked) { buy_pack(obj_clicked, keys::medic_pack_count); }

void store_selection::buy_air_strike_pack(GameObject* obj_clicked) { buy_pack(obj_clicked, keys::air_strike_count); }

void store_selection::buy_armour_pack(GameObject* obj_clicked) {
  const purchase_meta* meta = obj_clicked ? obj_clicked->get<purchase_meta>() : nullptr;
  if (!meta) {
    engine::log_debug("store_selection: the armour button carries no purchase_meta");
    send_to_camera("Click");
    return;
  }
  after_purchase(frontend::buy_armour(ProfileStore::current(), 0, meta->price));
}

// Gives one sound per attempt: a purchase plays the buy sound and returns before the click at the
// end, which the other results reach.
void store_selection::after_purchase(Purchase result) {
  switch (result) {
    case Purchase::Bought:
      send_to_camera("play_buy_sound");
      get_count_of_items();
      return;
    case Purchase::NotEnoughCoins:
      show(not_enough_message, true);
      break;
    case Purchase::AlreadyOwned:
    case Purchase::NotStored:
      // Nothing was charged, but the panel may be showing old values, for example an armour offer
      // for armour already on; reading again corrects it.
      get_count_of_items();
      break;
  }
  send_to_camera("Click");
}

void store_selection::close_message() {
  show(not_enough_message, false);
  send_to_camera("Click");
}

// Outside a mission PLAY starts the campaign at the highest unlocked level, as the menu's
// PLAY does. In a mission it returns to the panel the store was opened from, or restarts
// a mission that has ended.
void store_selection::play_btn_pressed() {
  if (!is_game_play) {
    GameManager::ModeNum = 0;
    const ProfileStore* store = ProfileStore::current();
    // At least level 1, also when there is no profile or the stored value is 0. Mode and level are
    // set before the loading panel is told to start.
    GameManager::level_no = std::max(1, store ? store->get_int(keys::levels_unlocked, 1) : 1);
    show(loading_panel, true);
    if (GameObject* loading = loading_panel.get()) loading->send_message("start_loading", mission_scene);
  } else if (mission_ended()) {
    // Closing here does not restart the clock, because on_disable leaves the time scale alone once
    // the mission has ended.
    game_object().set_active(false);
    show(loading_panel, true);
    if (GameObject* loading = loading_panel.get()) loading->send_message("start_loading_loaded");
    send_to_camera("Click");
    return;
  } else {
    show(prev_panel, true);
  }
  // In a running mission this also ends the store's pause, through on_disable.
  game_object().set_active(false);
  send_to_camera("Click");
}

// BACK returns to the panel the store was opened from (in a mission too: a store opened
// from the failure panel must not leave the ended mission without its panel).
void store_selection::back_pressed() {
  // With no panel recorded, BACK falls back to the main menu.
  engine::ObjectRef to = prev_panel ? prev_panel : MainMenuPanel;
  // The banner depends on the destination: none in a mission or on the main menu, a banner of its
  // own for the level selection, and the simple one for other panels.
  if (is_game_play) {
    Hide_Banner();
  } else if (to == MainMenuPanel) {
    Hide_Banner();
  } else if (to == LevelSelectionPanel) {
    Show_Banner(static_cast<int>(BANNERTYPE::LevelSelectionBanner));
  } else {
    Show_Banner(static_cast<int>(BANNERTYPE::SimpleBanner));
  }
  game_object().set_active(false);
  show(to, true);
  send_to_camera("Click");
}

// The tab must be set before the object is made active, because enabling leads to enter, which
// shows whatever active_panel_no holds by then. A null `from` clears prev_panel, so BACK then
// leads to the main menu.
void store_selection::open_from(GameObject* from, int tab) {
  set_prev_panel(from);
  active_panel_no = normalised_tab(tab);
  if (from) from->set_active(false);
  game_object().set_active(true);
  send_to_camera("Click");
}

void store_selection::set_prev_panel(GameObject* obj) { prev_panel = obj ? engine::ObjectRef(*obj) : engine::ObjectRef{}; }

void store_selection::prev_panel_rec(GameObject* obj) {
  prev_panel_for_header = obj ? engine::ObjectRef(*obj) : engine::ObjectRef{};
}

// Takes an int so that it can be called by name; the number must be a BANNERTYPE value, as it is
// cast directly. Without an ads object or its AdManager nothing happens.
void store_selection::Show_Banner(int type) {
  if (GameObject* ads = ads_obj.get())
    if (AdManager* manager = ads->get<AdManager>()) manager->ShowBanner(static_cast<BANNERTYPE>(type));
}

void store_selection::Hide_Banner() {
  if (GameObject* ads = ads_obj.get())
    if (AdManager* manager = ads->get<AdManager>()) manager->HideBanner();
}

// The strings are the names other objects use: weapon_selection::open_store sends
// "set_prev_panel", for example. Renaming a method means changing its senders as well.
void store_selection::reflect(engine::Reflect<store_selection>& r) {
  r.name("store_selection");
  r.field("MainMenuPanel", &store_selection::MainMenuPanel);
  r.field("LevelSelectionPanel", &store_selection::LevelSelectionPanel);
  r.field("WeaponSelectionPanel", &store_selection::WeaponSelectionPanel);
  r.field("loading_panel", &store_selection::loading_panel);
  r.field("is_game_play", &store_selection::is_game_play);
  r.field("total_coins", &store_selection::total_coins);
  r.field("total_medi_pack", &store_selection::total_medi_pack);
  r.field("total_air_strike_pack", &store_selection::total_air_strike_pack);
  r.field("active_panel", &store_selection::active_panel);
  r.field("tab_marks", &store_selection::tab_marks);
  r.field("prev_panel", &store_selection::prev_panel);
  r.field("prev_panel_for_header", &store_selection::prev_panel_for_header);
  r.field("ads_obj", &store_selection::ads_obj);
  r.field("not_enough_message", &store_selection::not_enough_message);
  r.field("armour_offer", &store_selection::armour_offer);
  r.field("armour_owned", &store_selection::armour_owned);
  r.field("active_panel_no", &store_selection::active_panel_no);
  r.field("CurrentPanelsOpened", &store_selection::CurrentPanelsOpened);
  r.field("mission_scene", &store_selection::mission_scene);
  r.method("get_count_of_items", &store_selection::get_count_of_items);
  r.method("MedicPressed", &store_selection::MedicPressed);
  r.method("AirStrikePressed", &store_selection::AirStrikePressed);
  r.method("ArmourPressed", &store_selection::ArmourPressed);
  r.method("next_weapon_btn_click", &store_selection::next_weapon_btn_click);
  r.method("prev_weapon_btn_click", &store_selection::prev_weapon_btn_click);
  r.method("open_store_panel_no", &store_selection::open_store_panel_no);
  r.method("set_active_panel_no", &store_selection::set_active_panel_no);
  r.method("buy_medic_pack", &store_selection::buy_medic_pack);
  r.method("buy_air_strike_pack", &store_selection::buy_air_strike_pack);
  r.method("buy_armour_pack", &store_selection::buy_armour_pack);
  r.method("close_message", &store_selection::close_message);
  r.method("play_btn_pressed", &store_selection::play_btn_pressed);
  r.method("back_pressed", &store_selection::back_pressed);
  r.method("set_prev_panel", &store_selection::set_prev_panel);
  r.method("prev_panel_rec", &store_selection::prev_panel_rec);
  r.method("Show_Banner", &store_selection::Show_Banner);
  r.method("Hide_Banner", &store_selection::Hide_Banner);
}
