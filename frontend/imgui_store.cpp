/*
 * Draws the store in immediate mode and sells packs and armour against the profile's coins. awake
 * copies prices from the catalogue, start reads the balance, and on_gui then draws and handles
 * clicks in the same pass. A click goes through a buy method to after_purchase, which either
 * reloads the totals or raises the not-enough-coins message. is_store_selected is the switch other
 * code sets; called and paused_ track what the current opening has done to the time scale, and
 * close undoes it.
 */
#include "frontend/imgui_store.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_textures.h"
#include "engine/world.h"
#include "frontend/localization.h"
#include "frontend/profile_keys.h"
#include "frontend/store_catalog.h"
#include "mission/game_manager.h"

using engine::Rect;
using engine::prefs::ProfileStore;
using engine::ui::GuiSkin;
using engine::ui::GuiStyle;
using frontend::Purchase;

namespace {

const engine::Color kGold{1.0f, 0.8f, 0.26f, 1};
const engine::Color kText{0.94f, 0.95f, 0.97f, 1};

std::string tr(std::string_view english) { return frontend::Localization::instance().tr(english); }

GuiStyle label_style(const char* name, int size, engine::Color color, engine::ui::TextAnchor align) {
  GuiStyle s;
  s.name = name;
  s.font_size = size;
  s.bold = true;
  s.alignment = align;
  // One colour for all three states keeps a label from changing under the pointer.
  s.normal.text_color = s.hover.text_color = s.active.text_color = color;
  return s;
}

// The default skin with larger text, and the coin, price and armour-price labels at their
// custom style numbers.
GuiSkin make_store_skin() {
  GuiSkin skin = GuiSkin::make_default();
  skin.default_font_size = 26;
  skin.box.normal.background = engine::ui::make_rounded_rect_texture(32, 12, engine::Color(0.07f, 0.09f, 0.12f, 0.95f),
                                                                      engine::Color(1, 1, 1, 0.12f), 1.5f);
  skin.box.hover = skin.box.active = skin.box.normal;
  skin.button.font_size = 28;
  skin.label.font_size = 26;
  skin.label.normal.text_color = kText;
  // Makes 19 entries so that the numbers 8, 11 and 18 exist. The gaps are copies of the label
  // style, so its size and colour have to be set before this.
  skin.custom_styles.resize(store::kArmourPriceStyle + 1, skin.label);
  skin.custom_styles[store::kCoinStyle] = label_style("coins", 40, kGold, engine::ui::TextAnchor::MiddleRight);
  skin.custom_styles[store::kPriceStyle] = label_style("price", 30, kGold, engine::ui::TextAnchor::LowerCenter);
  skin.custom_styles[store::kArmourPriceStyle] = label_style("armour_price", 30, kGold, engine::ui::TextAnchor::MiddleRight);
  return skin;
}

// Splits packs into one plain list per property. Called twice on the same packs, it gives parallel
// lists in which entry i of the prices and entry i of the deals describe the same pack.
std::vector<int> column(const std::vector<frontend::StorePack>& packs, bool prices) {
  std::vector<int> out;
  for (const frontend::StorePack& p : packs) out.push_back(prices ? p.price : p.items);
  return out;
}

}  // namespace

void store::take_price_set() {
  const frontend::StorePriceSet* set = nullptr;
  try {
    // An exception leaves set null, so a failed lookup and a missing set end in the same early
    // return. The price fields then keep what they held: with their defaults, empty lists and an
    // armour price of -1, nothing is offered.
    set = frontend::default_store_catalog().price_set(price_set);
  } catch (const std::exception& e) {
    engine::log_warning(std::string("store: ") + e.what());
  }
  if (!set) {
    engine::log_warning("store: no price set \"" + price_set + "\"; the store offers nothing");
    return;
  }
  medi_prices = column(set->medic_kits, true);
  medi_pack_deal = column(set->medic_kits, false);
  air_strike_prices = column(set->air_strikes, true);
  air_strike_pack_deal = column(set->air_strikes, false);
  armour_price = set->armour_price;
  dims_message = set->dims_message;
  more_games_button = set->more_games_button;
  // Existing keys are kept, so a returning player's counts are not reset. This runs in awake,
  // before start reads the totals.
  if (ProfileStore* profile = ProfileStore::current())
    for (const auto& [key, value] : set->first_run)
      if (!profile->has_key(key)) profile->set_int(key, value);
}

void store::awake() {
  is_store_selected = false;
  // A skin that already has custom styles is kept as it is, so it has to bring its own styles at
  // the three numbers on_gui uses.
  if (skin.custom_styles.empty()) skin = make_store_skin();
  take_price_set();
  if (!black_trans_bg) black_trans_bg = engine::ui::make_rounded_rect_texture(8, 0, engine::Color(0, 0, 0, 0.6f));
  if (!store_bg) store_bg = engine::ui::make_rounded_rect_texture(8, 0, engine::Color(0.04f, 0.05f, 0.07f, 0.97f));
}

void store::start() {
  const ProfileStore* profile = ProfileStore::current();
  // -1 stands for no armour selected, and also covers a missing profile.
  armour_type_euiped = profile ? profile->get_int(keys::armour_selected, -1) : -1;
  get_count_of_items();
}

// Reloads the shown totals from the profile; without a profile they keep their last values. During
// game play it also tells the other components on this object to refresh, and nobody has to be
// listening.
void store::get_count_of_items() {
  if (const ProfileStore* profile = ProfileStore::current()) {
    total_coins = profile->get_int(keys::total_coins);
    total_medi_pack = profile->get_int(keys::medic_pack_count);
    total_air_strike_pack = profile->get_int(keys::air_strike_count);
  }
  if (is_game_play) game_object().send_message("refresh_values", {}, engine::SendMode::DontRequireReceiver);
}

// Changes just the numbers held here, not the profile, so the next get_count_of_items replaces
// them with the stored ones.
void store::set_count_ingame(int medic_kit_value, int air_strike_value) {
  total_medi_pack = medic_kit_value;
  total_air_strike_pack = air_strike_value;
}

void store::make_game_play_false() { is_game_play = false; }

// Common end of the three buy methods. AlreadyOwned reloads the totals just as Bought does, while
// NotStored leaves both the totals and the message flag untouched.
void store::after_purchase(Purchase result) {
  switch (result) {
    case Purchase::Bought:
    case Purchase::AlreadyOwned:
      get_count_of_items();
      break;
    case Purchase::NotEnoughCoins:
      show_not_enough_propmt = true;
      break;
    case Purchase::NotStored:
      break;
  }
}

void store::buy_medic_pack(int medic_count, int current_price) {
  after_purchase(frontend::buy_pack(ProfileStore::current(), keys::medic_pack_count, medic_count, current_price));
}

void store::buy_air_strike_pack(int air_strike_count, int current_price) {
  after_purchase(frontend::buy_pack(ProfileStore::current(), keys::air_strike_count, air_strike_count, current_price));
}

void store::buy_armour_pack(int armour_no, int current_price) {
  const Purchase result = frontend::buy_armour(ProfileStore::current(), armour_no, current_price);
  // Recorded only for a new purchase, and before after_purchase sends its refresh message.
  if (result == Purchase::Bought) armour_type_euiped = armour_no;
  after_purchase(result);
}

// Without a GameManager in the world the mission counts as not ended, so the store pauses and
// resumes normally.
bool store::mission_ended() const {
  const GameManager* manager = world().find_first<GameManager>(true);
  return manager && manager->is_game_ended();
}

// Closing is otherwise left to on_gui and its buttons, so without this a store disabled while open
// would leave the time scale at 0.
void store::on_disable() {
  if (paused_) close();
}

void store::close() {
  is_store_selected = false;
  show_not_enough_propmt = false;
  // The time scale is put back only if this opening changed it and the mission has not ended
  // since. paused_ is cleared in either case, so a second close cannot restore an old value.
  if (paused_ && !mission_ended()) world().set_time_scale(time_scale_found_);
  paused_ = false;
}

Rect store::offer_rect(int row, size_t i) const {
  const std::vector<Rect>& rects = row == 0 ? medi_pack_screen_btnR : air_strike_screen_btnR;
  if (i < rects.size()) return rects[i];
  // At least 1, because n is unsigned and n - 1 would wrap around for an empty list.
  const size_t n = std::max<size_t>(1, row == 0 ? medi_prices.size() : air_strike_prices.size());
  const float width = 280, gap = 40;
  // Centres the row on the virtual screen. With three offers the row is 3 * 280 + 2 * 40 = 920
  // wide, so it starts at (1280 - 920) / 2 = 180 and the cards stand at 180, 500 and 820.
  const float left = (native_width - (static_cast<float>(n) * width + static_cast<float>(n - 1) * gap)) / 2;
  return {left + static_cast<float>(i) * (width + gap), row == 0 ? 180.0f : 390.0f, width, 170};
}

void store::draw_offers(int row) {
  auto& gui = world().service<engine::ui::Gui>();
  const std::vector<int>& prices = row == 0 ? medi_prices : air_strike_prices;
  const std::vector<int>& deals = row == 0 ? medi_pack_deal : air_strike_pack_deal;
  const std::string what = tr(row == 0 ? "MEDIC KITS" : "AIR STRIKES");
  // Stops at the shorter list, since both are reflected fields and can be set to different
  // lengths.
  for (size_t i = 0; i < prices.size() && i < deals.size(); ++i) {
    const Rect r = offer_rect(row, i);
    // The escaped bytes are the UTF-8 multiplication sign. The closing line break leaves room
    // under the text for the price label drawn over the button.
    const std::string caption = "\xC3\x97" + std::to_string(deals[i]) + "\n" + what + "\n";
    if (gui.button(r, caption)) {
      if (row == 0)
        buy_medic_pack(deals[i], prices[i]);
      else
        buy_air_strike_pack(deals[i], prices[i]);
    }
    gui.label({r.x, r.y, r.width, r.height - 16}, std::to_string(prices[i]) + " " + tr("COINS"),
              &skin.custom(kPriceStyle));
  }
}

void store::on_gui() {
  if (!is_store_selected) {
    if (paused_) close();  // closed from outside (the console, a control)
    called = false;        // every opening pauses again
    return;
  }
  auto& gui = world().service<engine::ui::Gui>();
  // The Gui is shared, so its matrix and skin are saved here and put back at the end. A return
  // added in between would leave the store's scaling and skin in place for whatever draws next.
  const engine::Mat4 matrix = gui.matrix;
  const engine::ui::GuiSkin* previous_skin = gui.skin;
  gui.matrix = gui.virtual_screen_matrix({native_width, native_height});
  gui.skin = &skin;
  if (!called) {
    // Set even when the mission has ended, so the pause is decided once per opening. In that case
    // paused_ stays false and close leaves the time scale alone.
    called = true;
    if (!mission_ended()) {
      // Read before the scale is set to 0; the other order would make close restore 0.
      time_scale_found_ = world().pending_time_scale();
      paused_ = true;
      world().set_time_scale(0);
    }
  }

  // While the message is up the store's offers are not issued at all, so they cannot be clicked
  // behind it.
  if (!show_not_enough_propmt) {
    if (store_bg)
      gui.draw_texture(store_bgR, store_bg);
    else
      gui.box(store_bgR);
    const GuiStyle title = label_style("title", 48, kText, engine::ui::TextAnchor::MiddleLeft);
    gui.label(title_labelR, tr("STORE"), &title);
    gui.label(total_coins_labelR, std::to_string(total_coins) + " " + tr("COINS"), &skin.custom(kCoinStyle));
    if (!is_game_play && gui.button(play_btnR, tr("PLAY"))) {
      // Closed first, so that the time scale is restored before start_play goes out.
      close();
      game_object().send_message("start_play", {}, engine::SendMode::DontRequireReceiver);
    }
    if (is_store_selected && gui.button(back_btnR, tr("BACK"))) close();
    // Checked again because PLAY or BACK may have closed the store earlier in this pass; without
    // it one more round of buttons would be issued after closing.
    if (is_store_selected) {
      draw_offers(0);
      draw_offers(1);
      // A negative price means no armour is offered; 0 would still show the button.
      if (armour_price >= 0) {
        const ProfileStore* profile = ProfileStore::current();
        const bool on = profile && profile->get_int(keys::armour_equipped) == 1;
        if (gui.button(armour_btnR, "  " + tr(on ? "ARMOUR EQUIPPED" : "ARMOUR"))) buy_armour_pack(0, armour_price);
        if (!on)
          gui.label({armour_btnR.x, armour_btnR.y, armour_btnR.width - 24, armour_btnR.height},
                    std::to_string(armour_price), &skin.custom(kArmourPriceStyle));
      }
    }
  }
  // A separate test, not an else: a purchase refused by the offers above shows its message in this
  // same pass.
  if (show_not_enough_propmt) {
    if (dims_message) gui.draw_texture({0, 0, 1280, 800}, black_trans_bg);
    gui.box(not_coin_bgR);
    GuiStyle message = skin.label;
    message.alignment = engine::ui::TextAnchor::MiddleCenter;
    message.font_size = 36;
    message.bold = true;
    gui.label({not_coin_bgR.x, not_coin_bgR.y + 30, not_coin_bgR.width, 80}, tr("NOT ENOUGH COINS"), &message);
    message.font_size = 22;
    message.bold = false;
    message.word_wrap = true;
    gui.label({not_coin_bgR.x + 30, not_coin_bgR.y + 110, not_coin_bgR.width - 60, 70},
              tr("Win missions or share the game to earn more."), &message);
    if (gui.button(ok_btnR, tr("OK"))) show_not_enough_propmt = false;
  }
  if (more_games_button && is_store_selected) {
    GuiStyle small = skin.button;
    small.font_size = 17;
    small.word_wrap = true;
    (void)gui.button(generic_more_game_btnR, tr("MORE GAMES"), &small);
  }
  gui.matrix = matrix;
  gui.skin = previous_skin;
}

void store::reflect(engine::Reflect<store>& r) {
  r.name("store");
  r.field("native_width", &store::native_width);
  r.field("native_height", &store::native_height);
  r.field("called", &store::called);
  r.field("total_coins", &store::total_coins);
  r.field("show_not_enough_propmt", &store::show_not_enough_propmt);
  r.field("total_medi_pack", &store::total_medi_pack);
  r.field("total_air_strike_pack", &store::total_air_strike_pack);
  r.field("armour_type_euiped", &store::armour_type_euiped);
  // Read only by take_price_set, so a new name changes the offers only when awake runs again.
  r.field("price_set", &store::price_set);
  r.field("is_store_selected", &store::is_store_selected);
  r.field("is_game_play", &store::is_game_play);
  r.field("medi_prices", &store::medi_prices);
  r.field("medi_pack_deal", &store::medi_pack_deal);
  r.field("air_strike_prices", &store::air_strike_prices);
  r.field("air_strike_pack_deal", &store::air_strike_pack_deal);
  r.field("armour_price", &store::armour_price);
  r.field("more_games_link", &store::more_games_link);
  r.method("get_count_of_items", &store::get_count_of_items);
  r.method("set_count_ingame", &store::set_count_ingame);
  r.method("make_game_play_false", &store::make_game_play_false);
  r.method("buy_medic_pack", &store::buy_medic_pack);
  r.method("buy_air_strike_pack", &store::buy_air_strike_pack);
  r.method("buy_armour_pack", &store::buy_armour_pack);
  r.method("open", &store::open);
}
