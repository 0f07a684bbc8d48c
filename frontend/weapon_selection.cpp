/*
 * Runs the armory panel around one number, current_weapon, which show_weapon sets together with
 * the display, the profile and game_data. Opening the panel takes the weapon from game_data, and
 * the selector buttons and the next and previous buttons all go through show_weapon. Browsing is
 * not equipping: only next_pressed writes MyWeapon, and only for an owned weapon. Buying goes
 * through pay_coins and then redraws the panel, while upgrades, the store and the test scene are
 * reached by swapping panels. Weapon numbers start at 1 and index the lists directly.
 */
#include "frontend/weapon_selection.h"

#include <algorithm>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ad_requests.h"
#include "ads/links.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "frontend/coin_purchase.h"
#include "frontend/guns.h"
#include "frontend/main_menu_1.h"
#include "frontend/profile_keys.h"
#include "hud/show_values.h"
#include "mission/game_data.h"
#include "mission/game_manager.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

// Static, so test_weapon_selection can read it without an instance; its buttons are not drawn
// while this is true.
bool weapon_selection::is_weapon_selection = false;

namespace {

constexpr const char* kAdsTag = "ads_obj";
constexpr const char* kStoreTag = "store";

void show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get()) g->set_active(on);
}

// Gives the fallback also when there is no profile, so callers need no null check.
int stored(const char* key, int fallback) {
  const ProfileStore* store = ProfileStore::current();
  return store ? store->get_int(key, fallback) : fallback;
}

}  // namespace

void weapon_selection::sound(const char* message) {
  if (GameObject* camera = world().find_with_tag("MainCamera"))
    camera->send_message(message, {}, engine::SendMode::DontRequireReceiver);
}

// A profile with no weapon equipped yet reads as 0, which is raised to weapon 1.
int weapon_selection::equipped_weapon() { return std::max(1, stored(keys::MyWeapon, 0)); }

void weapon_selection::awake() {
  show(weapon_button, true);
  show(upgrade_panel, false);
}

void weapon_selection::on_enable() {
  if (GameObject* ads = world().find_with_tag(kAdsTag)) ads_obj = *ads;
  // Each opening starts on the weapon pages, not on an upgrade page left open.
  show(weapon_button, true);
  show(upgrade_panel, false);
  show(not_enough_coins, false);
  show_values::show_all(world());
  total_weapons = last_weapon();
  // Must come before set_game_data_values, which looks up the stats by current_weapon; the other
  // way round, the stats of the weapon shown earlier would be loaded.
  activate_weapon();
  set_game_data_values();
}

// Starts from the number in game_data, so reopening returns to the weapon last shown. A missing
// game_data or a number outside 1 to last_weapon() gives weapon 1.
void weapon_selection::activate_weapon() {
  game_data* data = game_data::Instance();
  int w = data ? data->ist_weapon_no() : 1;
  if (w < 1 || w > last_weapon()) w = 1;
  // Shown without a click of its own: the press that opened the panel has clicked.
  show_weapon(w);
}

// What is shown and remembered as shown: the display, the selector's mark, "current_weapon"
// and "weapon_sel_1", and the weapon the stand-alone upgrade panel opens on.
void weapon_selection::show_weapon(int n) {
  // Keeps the index into guns below within the known weapons; a bad number leaves the present
  // display untouched.
  if (n < 1 || n > last_weapon()) return;
  disable_all();
  current_weapon = n;
  show(guns[static_cast<size_t>(n)], true);
  // The mark is the first child of each selector button, and the button's index is its weapon
  // number. Buttons without children are passed over.
  for (size_t i = 0; i < GunButtons.size(); ++i)
    if (GameObject* b = GunButtons[i].get())
      if (!b->children().empty()) b->children().front()->set_active(static_cast<int>(i) == n);
  // The equipped mark follows MyWeapon and not the weapon on view, so it stays put while the
  // player browses.
  const int equipped = equipped_weapon();
  for (size_t i = 0; i < equipped_marks.size(); ++i) show(equipped_marks[i], static_cast<int>(i) == equipped);
  // A shortage message belongs to the weapon it was raised for, so changing weapons takes it down.
  show(not_enough_coins, false);
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::current_weapon, n);
  if (game_data* data = game_data::Instance()) data->set_ist_weapon_no(n);
  GameManager::weapon_upgrade_no = n;
}

void weapon_selection::WeaponButtonPressed(int Pr_Num) {
  if (Pr_Num < 1 || Pr_Num > last_weapon()) {
    engine::log_debug("weapon_selection: no weapon ", Pr_Num);
    return;
  }
  show_weapon(Pr_Num);
  sound("Click");
}

// Copies the stored stats of the weapon on view into game_data, with 0 for a stat not stored yet.
// The zoom is taken from the stability stat. show_weapon sets only the weapon number, so the stats
// follow when the panel opens or a weapon is equipped.
void weapon_selection::set_game_data_values() {
  game_data* data = game_data::Instance();
  if (!data) return;
  data->set_ist_weapon_no(current_weapon);
  data->ist_clip_size = stored(keys::weapon_stat(current_weapon, keys::stat_clipsize).c_str(), 0);
  data->ist_damage = stored(keys::weapon_stat(current_weapon, keys::stat_damage).c_str(), 0);
  data->zoom = stored(keys::weapon_stat(current_weapon, keys::stat_stability).c_str(), 0);
}

// Goes straight to the weapon given and does not step; a number out of range shows weapon 1.
void weapon_selection::next_weapon_btn_click(int wep_no) {
  show_weapon(wep_no < 1 || wep_no > last_weapon() ? 1 : wep_no);
  sound("Click");
}

void weapon_selection::next_weapon_btn_click_2() {
  // Wraps at the end: if last_weapon() is 5, weapon 4 goes to 5, and 5 goes to 1 because 6 is past
  // the end.
  show_weapon(current_weapon + 1 > last_weapon() || current_weapon < 1 ? 1 : current_weapon + 1);
  sound("Click");
}

void weapon_selection::prev_weapon_btn_click() {
  // Wraps at the start: if last_weapon() is 5, weapon 3 goes to 2 and 1 goes to 5. A current
  // number out of range also lands on the last weapon.
  show_weapon(current_weapon <= 1 || current_weapon > last_weapon() ? last_weapon() : current_weapon - 1);
  sound("Click");
}

// Sells the weapon on view. Ownership is checked before the price, so a second press on a weapon
// already bought charges nothing. The global `guns` class needs its leading colons here, since
// plain `guns` is this class's list of objects.
void weapon_selection::buy_weapon() {
  const int n = current_weapon;
  if (n < 1 || n > last_weapon()) return;
  if (::guns::owned(n)) {
    engine::log_info("weapon_selection: weapon ", n, " is owned already; nothing charged");
    sound("LockButton");
    return;
  }
  // Prices are listed by weapon number. A weapon past the end of the list gets -1, and a negative
  // price never reaches pay_coins, so a missing entry cannot give a weapon away.
  const int price = n < static_cast<int>(weapon_prices.size()) ? weapon_prices[static_cast<size_t>(n)] : -1;
  // The unlock and the new selection are handed over in the same call as the price, so they depend
  // on the payment.
  const frontend::Purchase result =
      price < 0 ? frontend::Purchase::BadPrice
                : frontend::pay_coins(price, {{keys::weapons_unlocked(n), 1},
                                              {keys::current_weapon, n},
                                              {keys::weapon_sel_1, n}});
  if (result != frontend::Purchase::Bought) {
    if (price < 0) engine::log_warning("weapon_selection: weapon ", n, " has no price; not sold");
    // Only a shortage of coins raises the message; any other failure hides it and is heard as the
    // lock sound.
    show(not_enough_coins, result == frontend::Purchase::NotEnoughCoins);
    sound("LockButton");
    return;
  }
  disable_all();
  // show_weapon put this weapon's number in game_data when it came on view, so the same weapon is
  // shown again, now owned.
  activate_weapon();
  // Each weapon's overlay is told to look again, because the purchase changed what is owned;
  // entries without an object or an overlay are skipped.
  for (const ObjectRef& g : guns)
    if (GameObject* o = g.get())
      if (auto* overlay = o->get<::guns>()) overlay->refresh();
  show_values::show_all(world());
  sound("play_buy_sound");
}

// Equips the weapon on view. A locked one is refused before anything is written, so MyWeapon is
// set here only to a weapon that is owned. The stats are then loaded for it and the main menu
// takes the panel's place.
void weapon_selection::next_pressed() {
  if (!::guns::owned(current_weapon)) {
    engine::log_info("weapon_selection: weapon ", current_weapon, " is locked; not selected");
    sound("LockButton");
    return;
  }
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::MyWeapon, current_weapon);
  set_game_data_values();
  game_object().set_active(false);
  Hide_Banner();
  show(MainMenuPanel, true);
  sound("play_equip_sound");
}

// This panel goes first: its banner policy takes the network's banner down as it goes,
// which must not undo the banner asked for the level selection.
void weapon_selection::back_pressed() {
  game_object().set_active(false);
  if (coming_from_main) {
    // The flag serves for one return only; left set, the next BACK would also go to the main menu
    // instead of the level selection.
    coming_from_main = false;
    show(Main_menu_panel, true);
    Hide_Banner();
  } else {
    Show_Banner(static_cast<int>(BANNERTYPE::LevelSelectionBanner));
    show(level_sel_panel, true);
  }
  sound("Click");
}

// Needs no ownership, so a locked weapon can be tried. The number is stored before loading starts,
// and the loading panel is looked up from the menu only if none is set yet.
void weapon_selection::Test_Weapon(int weapon_no) {
  if (weapon_no < 1 || weapon_no > last_weapon()) {
    engine::log_debug("weapon_selection: no weapon ", weapon_no, " to test");
    return;
  }
  if (ProfileStore* store = ProfileStore::current()) store->set_int(keys::test_weapon_no, weapon_no);
  // The menu's loading card is made after its panels.
  if (!loading_panel)
    if (const main_menu_1* menu = world().find_first<main_menu_1>()) loading_panel = menu->loading_panel;
  game_object().set_active(false);
  show(loading_panel, true);
  if (GameObject* loading = loading_panel.get()) loading->send_message("start_loading", test_scene);
  sound("play_btn_pressed");
}

// Only an owned weapon's stats are for sale: coins spent on a locked one would buy nothing.
void weapon_selection::upgrade_weapon(int n) {
  // Page 0 is never opened, and a number past the list is refused before it is used as an index.
  if (n < 1 || n >= static_cast<int>(upgrade_guns.size()) || !::guns::owned(n)) {
    engine::log_info("weapon_selection: weapon ", n, " has no upgrade page open to it");
    sound("LockButton");
    return;
  }
  show(upgrade_panel, true);
  show(weapon_button, false);
  // All pages are hidden first, so a page left from another weapon does not stay visible beside
  // the new one.
  for (const ObjectRef& page : upgrade_guns) show(page, false);
  show(upgrade_guns[static_cast<size_t>(n)], true);
  GameManager::weapon_upgrade_no = n;
  sound("Click");
}

void weapon_selection::back_of_upgrade() {
  sound("Click");
  show(upgrade_panel, false);
  show(weapon_button, true);
}

// The store returns here when it closes.
void weapon_selection::open_store() {
  show(store_panel, true);
  // The store records this panel in its set_prev_panel, and its BACK button then shows it again.
  if (GameObject* store = world().find_with_tag(kStoreTag))
    store->send_message("set_prev_panel", ObjectRef(game_object()), engine::SendMode::DontRequireReceiver);
  // Without a store panel this one stays up, so the player is not left with an empty screen.
  if (store_panel) game_object().set_active(false);
}

void weapon_selection::rate_us_pressed() {
  world().service<engine::platform::Platform>().open_url(links::rate_us_link);
  sound("Click");
}

// Starts at 1 because entry 0 stands for no weapon. It only hides the objects; current_weapon
// stays as it was.
void weapon_selection::disable_all() {
  for (size_t i = 1; i < guns.size(); ++i) show(guns[i], false);
}

// The number must be a BANNERTYPE value, as it is cast directly; without an ads object or its
// AdManager the call does nothing.
void weapon_selection::Show_Banner(int type) {
  if (GameObject* ads = ads_obj.get())
    if (auto* manager = ads->get<AdManager>()) manager->ShowBanner(static_cast<BANNERTYPE>(type));
}

void weapon_selection::Hide_Banner() {
  if (GameObject* ads = ads_obj.get())
    if (auto* manager = ads->get<AdManager>()) manager->HideBanner();
}

void weapon_selection::reflect(engine::Reflect<weapon_selection>& r) {
  r.name("weapon_selection");
  r.field("total_weapons", &weapon_selection::total_weapons);
  r.field("current_weapon", &weapon_selection::current_weapon);
  r.field("guns", &weapon_selection::guns);
  r.field("guns_activated_blip", &weapon_selection::guns_activated_blip);
  r.field("loading_panel", &weapon_selection::loading_panel);
  r.field("level_sel_panel", &weapon_selection::level_sel_panel);
  r.field("store_panel", &weapon_selection::store_panel);
  r.field("Main_menu_panel", &weapon_selection::Main_menu_panel);
  r.field("MainMenuPanel", &weapon_selection::MainMenuPanel);
  r.field("weapon_button", &weapon_selection::weapon_button);
  r.field("upgrade_panel", &weapon_selection::upgrade_panel);
  r.field("upgrade_guns", &weapon_selection::upgrade_guns);
  r.field("coming_from_main", &weapon_selection::coming_from_main);
  r.field("ads_obj", &weapon_selection::ads_obj);
  r.field("GunButtons", &weapon_selection::GunButtons);
  r.field("level_no", &weapon_selection::level_no);
  r.field("weapon_prices", &weapon_selection::weapon_prices);
  r.field("equipped_marks", &weapon_selection::equipped_marks);
  r.field("not_enough_coins", &weapon_selection::not_enough_coins);
  r.field("test_scene", &weapon_selection::test_scene);
  r.method("activate_weapon", &weapon_selection::activate_weapon);
  r.method("WeaponButtonPressed", &weapon_selection::WeaponButtonPressed);
  r.method("set_game_data_values", &weapon_selection::set_game_data_values);
  r.method("next_weapon_btn_click", &weapon_selection::next_weapon_btn_click);
  r.method("next_weapon_btn_click_2", &weapon_selection::next_weapon_btn_click_2);
  r.method("prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click);
  r.method("buy_weapon", &weapon_selection::buy_weapon);
  r.method("next_pressed", &weapon_selection::next_pressed);
  r.method("back_pressed", &weapon_selection::back_pressed);
  r.method("Test_Weapon", &weapon_selection::Test_Weapon);
  r.method("upgrade_weapon", &weapon_selection::upgrade_weapon);
  r.method("back_of_upgrade", &weapon_selection::back_of_upgrade);
  r.method("open_store", &weapon_selection::open_store);
  r.method("rate_us_pressed", &weapon_selection::rate_us_pressed);
  r.method("disable_all", &weapon_selection::disable_all);
  r.method("Show_Banner", &weapon_selection::Show_Banner);
  r.method("Hide_Banner", &weapon_selection::Hide_Banner);
  r.method("set_coming_from_main", &weapon_selection::set_coming_from_main);
  // A static member belongs to no instance, so it is registered in the shared table under its full
  // name and not through the reflector.
  engine::StaticFields::instance().add("weapon_selection.is_weapon_selection", &weapon_selection::is_weapon_selection);
}
