#include "scenes/menu/menu_ads.h"

#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "ads/banner_handler_script.h"
#include "ads/custom_banner_timer.h"
#include "ads/reward_coins.h"
#include "ads/reward_video_interface.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/main_menu_1.h"
#include "frontend/menu_panel.h"
#include "scenes/house_ads.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/mission1/hud_motion.h"
#include "scenes/ui_kit.h"

namespace scenes::menu {
namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::TextAnchor;

constexpr int kHouseAdsOrder = 20;  // over the menu, under the loading screen
constexpr int kRewardLayer = 10;    // a dialog over the screens
constexpr float kBannerRight = 300;  // the strip right of centre, its right edge under the offer

// The panel a coin video opens: the amount given, and OK back to where the player was.
reward_coins& build_coin_reward_panel(Kit& k, GameObject& canvas, main_menu_1& menu, engine::ui::Text*& amount) {
  const MenuArt& art = MenuArt::get();
  GameObject* c = nullptr;
  GameObject& root = k.dialog(canvas, "CoinRewardPanel", "COINS RECEIVED", "Thanks for watching. Spend them in the armory.",
                              art.coin, engine::Color::white(), kGold, c, {720, 440});
  amount = &k.text(*c, "Amount", {0.5f, 0}, {0, 166}, {300, 64}, "0", 56, TextAnchor::MiddleCenter, kGold, true);
  root.set_active(false);
  auto& panel = root.add<reward_coins>();
  panel.main_menu_panel = menu.main_menu_panel;
  panel.setting_menu_panel = menu.setting_menu_panel;
  panel.level_selection_panel = menu.level_selection_panel;
  panel.character_Selection = menu.Weapon_Selection;
  engine::Ref<reward_coins> ref(panel);
  Button& ok = k.button(*c, "OkButton", {0.5f, 0}, {0, 64}, {260, 78}, "OK", Look::Primary, nullptr, [ref] {
    if (reward_coins* p = ref.get()) p->ok_pressed();
  });
  auto& nav = root.add<MenuPanel>();
  nav.back_button = ok;
  nav.layer = kRewardLayer;
  mission1::add_panel_entrance(root, *c);
  return panel;
}

// A coin video: greyed, with the reason under it, while no video is ready.
reward_video_interface& coin_offer(Kit& k, GameObject& parent, const char* name, float y, const std::string& caption) {
  Button& b = k.button(parent, name, {0.5f, 1}, {0, y}, {300, 72}, caption, Look::Store, MenuArt::get().play, nullptr);
  GameObject& o = b.game_object();
  o.set_active(false);
  auto& offer = o.add<reward_video_interface>();
  offer.is_any_panel_to_enable = true;
  engine::ui::Text& hint = k.text(o, "Hint", {0.5f, 0}, {0, -14}, {300, 22}, "NO VIDEO RIGHT NOW", 15,
                                  TextAnchor::MiddleCenter, ui::kMuted, true);
  offer.NoVideoHint = hint.game_object();
  engine::Ref<reward_video_interface> ref(offer);
  b.on_click().add_listener([ref] {
    if (reward_video_interface* r = ref.get()) r->double_coins_pressed();
  });
  return offer;
}

}  // namespace

void place_menu_ads(engine::World& world, GameObject& canvas, main_menu_1& menu) {
  Kit k(world);
  GameObject* main = menu.main_menu_panel.get();
  // The main panel asks for the network's banner and gets the house banner while the
  // network has none on screen.
  HouseAds house = build_house_ads(world, kHouseAdsOrder);
  // Under the coin videos, right of the settings, language and exit buttons.
  if (auto* rt = house.banner->game_object().get<engine::ui::RectTransform>()) rt->anchored_position.x = kBannerRight;
  if (main) add_banner_handler(*main, BANNEROPTION::ShowBanner, BANNERTYPE::MainMenuBanner, *house.banner);
  // The screens that carry their own banner policy (level selection, armory, store) get
  // this house banner to show or stop.
  std::vector<BannerHandlerScript*> handlers;
  canvas.get_all_in_children<BannerHandlerScript>(handlers, true);
  for (BannerHandlerScript* h : handlers)
    if (!h->banner_script.get()) h->banner_script = *house.banner;

  engine::ui::Text* amount = nullptr;
  reward_coins& panel = build_coin_reward_panel(k, canvas, menu, amount);
  if (!main) return;
  // On the main panel's right, clear of the counters above and the banner below.
  GameObject& holder = k.node(*main, "FreeCoins", {1, 0.5f}, {-60 - 180, -10}, {360, 330});
  GameObject& card = k.card(holder, {360, 330}, kGreen);
  k.icon(card, "Icon", MenuArt::get().coin, {0.5f, 1}, {-128, -58}, 48);
  engine::ui::Text& title =
      k.text(card, "Title", {0.5f, 1}, {38, -58}, {236, 44}, "FREE COINS", 32, TextAnchor::MiddleLeft, ui::kText, true);
  title.best_fit = true;  // longer in other languages
  title.max_size = 32;
  k.body(card, "Body", {0.5f, 1}, {0, -106}, {320, 32}, "Watch a short video.", 20);
  reward_video_interface& fixed = coin_offer(k, card, "CoinsVideo", -168, "+10 COINS");
  reward_video_interface& lucky = coin_offer(k, card, "LuckyCoinsVideo", -268, "LUCKY COINS");
  lucky.random_coins_or_not = true;  // 0 to 9
  for (reward_video_interface* offer : {&fixed, &lucky}) {
    offer->panel_to_enable_for_reward = panel.game_object();
    offer->coins_text = *amount;
    offer->game_object().set_active(true);
  }
}

}  // namespace scenes::menu
