#pragma once
// The immediate-mode store drawn on the mission HUD's object: pack buttons for medic kits
// and air strikes, an armour button when its price set offers armour, the balance, BACK
// and (outside a mission) PLAY, and a not-enough-coins message with OK. One class for
// every price set of assets/store.json: `price_set` names the set ("store", or the older
// "store1" with higher prices and no armour) whose prices, packs, first-run values and
// extras (the dimming layer behind the message, the inert more-games button) it takes at
// awake.
//
// It draws only while `is_store_selected`. Every opening pauses the game (time scale 0),
// keeping the time scale it found, and closing puts that one back, so a store closed over
// the pause panel leaves the game paused; over an ended mission it leaves the time scale
// alone. Purchases read the balance afresh and store balance and goods together.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "frontend/store_purchase.h"
#include "engine/texture.h"
#include "engine/ui/gui_style.h"

class store : public engine::Behaviour {
 public:
  // The custom styles of the skin this store uses.
  static constexpr size_t kCoinStyle = 8, kPriceStyle = 11, kArmourPriceStyle = 18;

  float native_width = 1280, native_height = 800;
  bool called = false;  // the pause has been applied for the current opening
  int total_coins = 0;
  bool show_not_enough_propmt = false;
  int total_medi_pack = 0, total_air_strike_pack = 0;
  int armour_type_euiped = -1;
  std::string price_set = "store";
  engine::ui::GuiSkin skin;  // made at awake when it has no custom styles
  bool is_store_selected = false;
  bool is_game_play = false;

  engine::TexturePtr store_bg;  // unset at awake: a dark layer
  engine::Rect store_bgR{0, 0, 1280, 800};
  engine::Rect title_labelR{130, 40, 600, 70};
  engine::Rect total_coins_labelR{940, 40, 300, 70};
  engine::Rect play_btnR{980, 690, 260, 80};
  engine::Rect back_btnR{40, 690, 260, 80};
  std::vector<engine::Rect> medi_pack_screen_btnR;        // unset: a row of cards
  std::vector<engine::Rect> air_strike_screen_btnR;       // unset: a row of cards
  std::vector<int> medi_prices, medi_pack_deal;            // from the price set
  std::vector<int> air_strike_prices, air_strike_pack_deal;
  int armour_price = -1;  // -1: no armour offer
  engine::Rect armour_btnR{440, 580, 400, 90};
  bool dims_message = false;
  engine::TexturePtr black_trans_bg;
  engine::Rect not_coin_main_bgR{0, 0, 1280, 800};
  engine::Rect not_coin_bgR{340, 250, 600, 300};
  engine::Rect ok_btnR{540, 450, 200, 76};
  bool more_games_button = false;
  engine::Rect generic_more_game_btnR{0, 0, 100, 100};
  std::string more_games_link;  // never opened

  void awake() override;
  void start() override;
  void on_gui() override;
  void on_disable() override;  // an open store's pause ends with it

  void get_count_of_items();
  void set_count_ingame(int medic_kit_value, int air_strike_value);
  void make_game_play_false();
  void buy_medic_pack(int medic_count, int current_price);
  void buy_air_strike_pack(int air_strike_count, int current_price);
  void buy_armour_pack(int armour_no, int current_price);
  // Opens the store (as the console or a control does through `is_store_selected`).
  void open() { is_store_selected = true; }

  // The rectangle of medic (row 0) or air-strike (row 1) offer i.
  engine::Rect offer_rect(int row, size_t i) const;
  bool paused_by_store() const { return paused_; }

  static void reflect(engine::Reflect<store>& r);

 private:
  void take_price_set();
  void after_purchase(frontend::Purchase result);
  void close();
  bool mission_ended() const;
  void draw_offers(int row);

  bool paused_ = false;
  float time_scale_found_ = 1;
};
