#include "scenes/menu/armory_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/banner_handler_script.h"
#include "ads/reward_video_interface.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/armory_data.h"
#include "frontend/bar_fill.h"
#include "frontend/guns.h"
#include "frontend/inventory.h"
#include "frontend/main_menu_1.h"
#include "frontend/menu_panel.h"
#include "frontend/profile_keys.h"
#include "frontend/weapon_selection.h"
#include "frontend/weapons_upgrade.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/mission1/hud_art.h"
#include "scenes/ui_kit.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::TextAnchor;

const Color kScreen{0.03f, 0.04f, 0.06f, 0.9f};
const Color kPicture{0.86f, 0.89f, 0.93f, 1};
const Color kLockedPicture{0.45f, 0.5f, 0.56f, 1};

struct Stat {
  const char* word;   // profile key word
  const char* label;  // on screen
};
constexpr Stat kStats[] = {{keys::stat_clipsize, "CLIP"}, {keys::stat_damage, "DAMAGE"}, {keys::stat_stability, "STABILITY"}};

// A weapon's side view (the HUD's drawings, muzzle to the right) at the given height.
Image& picture(Kit& k, GameObject& parent, const char* name, int weapon, Vec2 pos, float height, Color tint) {
  const auto& art = mission1::HudArt::get();
  const size_t i = static_cast<size_t>(std::clamp(weapon - 1, 0, mission1::kLoadoutCount - 1));
  GameObject& o = k.node(parent, name, {0.5f, 0.5f}, pos, {height * 256.0f / 96.0f, height});
  auto& img = o.add<Image>();
  img.sprite = art.weapons[i];
  img.color = tint;
  img.raycast_target = false;
  return img;
}

// A level bar: the track and, over it, the fill that shows the level.
Image& level_bar(Kit& k, GameObject& parent, Vec2 anchor, Vec2 pos, float width, Color fill) {
  GameObject& track = k.node(parent, "Track", anchor, pos, {width, 14});
  ui::panel_image(track, ui::Art::get().pill, ui::kTrack, 7).raycast_target = false;
  GameObject& bar = k.node(track, "Fill", {0.5f, 0.5f}, {0, 0}, {width, 14});
  auto& img = bar.add<Image>();
  img.color = fill;
  img.type = engine::ui::ImageType::Filled;
  img.fill_method = engine::ui::FillMethod::Horizontal;
  img.raycast_target = false;
  return img;
}

struct Armory {
  Kit& k;
  const frontend::ArmoryData& data;
  weapon_selection* sel = nullptr;
  engine::Ref<weapon_selection> ref;

  std::function<void()> on(std::function<void(weapon_selection&)> fn) const {
    return [r = ref, fn = std::move(fn)] {
      if (weapon_selection* s = r.get()) fn(*s);
    };
  }

  // The stats of the weapon page: one display-only bar per stat.
  void stat_bars(GameObject& card, int n, const frontend::ArmoryWeapon& w) {
    int row = 0;
    for (const Stat& s : kStats) {
      const float y = -330.0f - 44.0f * static_cast<float>(row++);
      k.text(card, (std::string(s.label) + "Caption").c_str(), {0, 1}, {40 + 100, y}, {200, 34}, s.label, 22,
             TextAnchor::MiddleLeft, ui::kMuted, true);
      GameObject& holder = k.node(card, std::string("Stat_") + s.word, {0, 1}, {250 + 250, y}, {500, 20});
      Image& fill = level_bar(k, holder, {0.5f, 0.5f}, {0, 0}, 500, ui::kAccent);
      const frontend::StatSteps& steps = *w.stat(s.word);
      auto& bar = holder.add<bar_fill>();
      bar.inventory_name = s.word;
      bar.weapon_number = n;
      bar.initial_value = steps.initial;
      bar.final_value = steps.final;
      bar.fill_per_level = steps.final > 0 ? 1.0f / static_cast<float>(steps.final) : 0.0f;
      bar.bar_image = fill;
      bar.set_player_prefs();  // filled when its page is shown
    }
  }

  // The buy face: the lock, the price, BUY and the video unlock.
  GameObject& locked_face(GameObject& column, int n, const frontend::ArmoryWeapon& w) {
    const MenuArt& art = MenuArt::get();
    GameObject& face = k.node(column, "Locked", {0.5f, 0.5f}, {0, 0}, {360, 470});
    k.icon(face, "Lock", art.lock, {0.5f, 1}, {0, -70}, 64, ui::kMuted);
    k.text(face, "Status", {0.5f, 1}, {0, -136}, {320, 44}, "LOCKED", 32, TextAnchor::MiddleCenter, ui::kText, true);
    GameObject& price = k.node(face, "Price", {0.5f, 1}, {0, -196}, {260, 56});
    ui::panel_image(price, ui::Art::get().pill, kTile, 16).raycast_target = false;
    k.icon(price, "Coin", art.coin, {0, 0.5f}, {38, 0}, 36);
    k.text(price, "PriceText", {0, 0.5f}, {70 + 90, 0}, {180, 46}, std::to_string(w.price), 30,
           TextAnchor::MiddleLeft, kGold, true);
    k.button(face, "BuyButton", {0.5f, 1}, {0, -276}, {300, 78}, "BUY", Look::Store, art.cart,
             on([](weapon_selection& s) { s.buy_weapon(); }));
    if (w.videos > 0) {
      GameObject& video = k.node(face, "VideoUnlock", {0.5f, 1}, {0, -376}, {300, 64});
      video.set_active(false);
      ui::panel_image(video, ui::Art::get().pill, kTeam, 16);
      auto& button = video.add<Button>();
      k.icon(video, "Icon", art.play, {0, 0.5f}, {34, 0}, 26, ui::kText);
      k.text(video, "Label", {0, 0.5f}, {60 + 90, 0}, {180, 50}, "FREE GUN", 22, TextAnchor::MiddleCenter, ui::kText,
             true);
      auto& count = k.text(video, "Count", {1, 0.5f}, {-40, 0}, {60, 30}, "0/" + std::to_string(w.videos), 20,
                           TextAnchor::MiddleCenter, ui::kText, true);
      auto& hint = k.text(video, "Hint", {0.5f, 0}, {0, -14}, {300, 22}, "NO VIDEO RIGHT NOW", 15,
                          TextAnchor::MiddleCenter, ui::kMuted, true);
      auto& reward = video.add<reward_video_interface>();
      reward.IsUnlockCarsOrWeapons = true;
      reward.num = n;
      reward.HowManyAds = w.videos;
      reward.NumberText = count;
      reward.NoVideoHint = hint.game_object();
      engine::Ref<reward_video_interface> rref(reward);
      button.on_click().add_listener([rref] {
        if (reward_video_interface* r = rref.get()) r->double_coins_pressed();
      });
      video.set_active(true);
    }
    return face;
  }

  // The owned face: SELECT, UPGRADE and TEST FIRE.
  GameObject& owned_face(GameObject& column, int n) {
    const MenuArt& art = MenuArt::get();
    GameObject& face = k.node(column, "Owned", {0.5f, 0.5f}, {0, 0}, {360, 470});
    k.icon(face, "Tick", art.tick, {0.5f, 1}, {0, -70}, 56, kGreen);
    k.text(face, "Status", {0.5f, 1}, {0, -136}, {320, 44}, "OWNED", 32, TextAnchor::MiddleCenter, ui::kText, true);
    k.button(face, "SelectButton", {0.5f, 1}, {0, -226}, {300, 84}, "SELECT", Look::Primary, art.tick,
             on([](weapon_selection& s) { s.next_pressed(); }));
    k.button(face, "UpgradeButton", {0.5f, 1}, {0, -322}, {300, 74}, "UPGRADE", Look::Secondary, art.wrench,
             on([n](weapon_selection& s) { s.upgrade_weapon(n); }));
    k.button(face, "TestButton", {0.5f, 1}, {0, -408}, {300, 74}, "TEST FIRE", Look::Secondary, art.badge,
             on([n](weapon_selection& s) { s.Test_Weapon(n); }));
    return face;
  }

  GameObject& weapon_page(GameObject& parent, int n, const frontend::ArmoryWeapon& w) {
    GameObject& page = k.node(parent, "Weapon" + std::to_string(n), {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.get<engine::ui::RectTransform>()->stretch();
    GameObject& card = k.card(page, {800, 470}, ui::kAccent, "Card", {-210, -70});
    k.text(card, "Name", {0, 1}, {40 + 260, -52}, {520, 56}, w.name, 40, TextAnchor::MiddleLeft, ui::kText, true);
    GameObject& tag = k.node(card, "Equipped", {1, 1}, {-40 - 90, -52}, {180, 40});
    ui::panel_image(tag, ui::Art::get().pill, kGreen, 16).raycast_target = false;
    k.text(tag, "Label", {0.5f, 0.5f}, {0, 0}, {170, 34}, "EQUIPPED", 20, TextAnchor::MiddleCenter, ui::kText, true);
    sel->equipped_marks[static_cast<size_t>(n)] = tag;
    GameObject& stage = k.node(card, "Stage", {0.5f, 1}, {0, -190}, {640, 200});
    auto& disc = stage.add<Image>();
    disc.sprite = ui::Art::get().disc;
    disc.color = Color(1, 1, 1, 0.05f);
    disc.raycast_target = false;
    stat_bars(card, n, w);

    GameObject& column = k.card(page, {360, 470}, kGold, "Actions", {420, -70});
    GameObject& locked = locked_face(column, n, w);
    GameObject& owned = owned_face(column, n);
    auto& overlay = page.add<guns>();
    overlay.this_weapon_no = n;
    overlay.locked_obj = locked;
    overlay.unlocked_obj = owned;
    // The picture is greyed while the weapon is locked: one per face.
    picture(k, locked, "Picture", n, {-630, 45}, 190, kLockedPicture);
    picture(k, owned, "Picture", n, {-630, 45}, 190, kPicture);
    overlay.refresh();
    return page;
  }

  // The selectors across the top: a tile per weapon with its silhouette; child 0 is the mark.
  void selectors(GameObject& parent) {
    const int count = data.count();
    const float step = 176;
    for (int n = 1; n <= count; ++n) {
      const float x = (static_cast<float>(n) - (count + 1) * 0.5f) * step;
      GameObject& tile = k.node(parent, "GunButton" + std::to_string(n), {0.5f, 1}, {x, -160}, {160, 72});
      GameObject& mark = k.node(tile, "Mark", {0.5f, 0.5f}, {0, 0}, {168, 80});
      ui::panel_image(mark, ui::Art::get().rounded, ui::kAccent, 16).raycast_target = false;
      GameObject& face = k.node(tile, "Face", {0.5f, 0.5f}, {0, 0}, {160, 72});
      auto& img = ui::panel_image(face, ui::Art::get().rounded, kCard, 16);
      auto& button = tile.add<Button>();
      button.target_graphic = img;
      picture(k, face, "Picture", n, {0, 0}, 48, ui::kText);
      // A lock in the corner while the weapon is not owned.
      auto& lock = k.icon(face, "Lock", MenuArt::get().lock, {1, 1}, {-18, -18}, 22, kGold);
      auto& owner = tile.add<guns>();
      owner.this_weapon_no = n;
      owner.locked_obj = lock.game_object();
      owner.refresh();
      button.on_click().add_listener(on([n](weapon_selection& s) { s.WeaponButtonPressed(n); }));
      sel->GunButtons[static_cast<size_t>(n)] = tile;
    }
  }

  // An upgrade page: a row per stat with its level bar, the next level's price and UPGRADE.
  GameObject& upgrade_page(GameObject& parent, int n, const frontend::ArmoryWeapon& w) {
    const MenuArt& art = MenuArt::get();
    GameObject& page = k.card(parent, {1000, 520}, kGreen, ("Upgrade" + std::to_string(n)).c_str(), {0, -40});
    picture(k, page, "Picture", n, {-330, 170}, 80, kPicture);
    k.text(page, "Name", {0, 1}, {420 + 260, -60}, {520, 50}, w.name, 36, TextAnchor::MiddleLeft, ui::kText, true);
    k.text(page, "Title", {0, 1}, {420 + 260, -104}, {520, 34}, "UPGRADE", 22, TextAnchor::MiddleLeft, ui::kAccent,
           true);
    int row = 0;
    for (const Stat& s : kStats) {
      const float y = -200.0f - 110.0f * static_cast<float>(row++);
      GameObject& line = k.tile(page, (std::string("Row_") + s.word).c_str(), {0.5f, 1}, {0, y}, {920, 96});
      k.text(line, "Caption", {0, 0.5f}, {30 + 90, 12}, {180, 34}, s.label, 24, TextAnchor::MiddleLeft, ui::kText,
             true);
      auto& level = k.text(line, "Level", {0, 0.5f}, {30 + 90, -20}, {180, 28}, "", 20, TextAnchor::MiddleLeft,
                           ui::kMuted, true);
      Image& fill = level_bar(k, line, {0, 0.5f}, {230 + 135, 0}, 270, kGreen);
      GameObject& tag = k.node(line, "Price", {0, 0.5f}, {530 + 60, 0}, {120, 50});
      auto& coin = k.icon(tag, "Coin", art.coin, {0, 0.5f}, {18, 0}, 30);
      // Wide enough for "UPGRADED" in any language, which takes the button's place.
      auto& price = k.text(tag, "PriceText", {0, 0.5f}, {40 + 160, 0}, {320, 44}, "", 26, TextAnchor::MiddleLeft,
                           kGold, true);
      Button& up = k.button(line, "UpgradeButton", {1, 0.5f}, {-30 - 120, 0}, {240, 68}, "UPGRADE", Look::Store,
                            art.wrench, nullptr);
      const frontend::StatSteps& steps = *w.stat(s.word);
      auto& stat = line.add<inventory>();
      stat.inventory_name = s.word;
      stat.weapon_number = n;
      stat.initial_value = steps.initial;
      stat.final_value = steps.final;
      stat.upgrade_prices = steps.prices;
      stat.fill_per_level = steps.final > 0 ? 1.0f / static_cast<float>(steps.final) : 0.0f;
      stat.upgrade_price_text = price;
      stat.upgrade_btn = up.game_object();
      stat.bar_image = fill;
      stat.price_icon = coin.game_object();
      stat.level_text = level;
      stat.set_player_prefs();
      engine::Ref<inventory> iref(stat);
      up.on_click().add_listener([iref] {
        if (inventory* i = iref.get()) i->upgrade_pressed();
      });
      stat.fill_bar();
    }
    return page;
  }
};

}  // namespace

void build_armory_panels(Kit& k, GameObject& canvas, main_menu_1& menu, const HeaderBuilder& header) {
  const MenuArt& art = MenuArt::get();
  const frontend::ArmoryData& data = frontend::default_armory_data();
  const size_t slots = static_cast<size_t>(data.count()) + 1;  // element 0 is the placeholder

  GameObject& root = k.screen(canvas, "WeaponSelectionPanel", kScreen);
  auto& sel = root.add<weapon_selection>();
  Armory a{k, data, &sel, engine::Ref<weapon_selection>(sel)};
  sel.guns.resize(slots);
  sel.GunButtons.resize(slots);
  sel.upgrade_guns.resize(slots);
  sel.equipped_marks.resize(slots);
  sel.weapon_prices.assign(slots, 0);
  for (int n = 1; n <= data.count(); ++n) sel.weapon_prices[static_cast<size_t>(n)] = data.weapon(n)->price;
  sel.level_sel_panel = menu.level_selection_panel;
  sel.store_panel = menu.store_panel;
  sel.Main_menu_panel = menu.main_menu_panel;
  sel.MainMenuPanel = menu.main_menu_panel;

  engine::Ref<weapon_selection> ref(sel);
  // BACK leaves an upgrade page for the weapon pages first, then the armory.
  Button& back = header(root, "ARMORY", [ref] {
    weapon_selection* s = ref.get();
    if (!s) return;
    const GameObject* up = s->upgrade_panel.get();
    if (up && up->active_self())
      s->back_of_upgrade();
    else
      s->back_pressed();
  });

  GameObject& pages = k.node(root, "WeaponButton", {0.5f, 0.5f}, {0, 0}, {0, 0});
  pages.get<engine::ui::RectTransform>()->stretch();
  sel.weapon_button = pages;
  a.selectors(pages);
  for (int n = 1; n <= data.count(); ++n) sel.guns[static_cast<size_t>(n)] = a.weapon_page(pages, n, *data.weapon(n));
  k.round_button(pages, "PrevButton", {0.5f, 0.5f}, {-570, -25}, 72, art.back, "",
                 a.on([](weapon_selection& s) { s.prev_weapon_btn_click(); }));
  Button& next = k.round_button(pages, "NextButton", {0.5f, 0.5f}, {150, -25}, 72, art.back, "",
                                a.on([](weapon_selection& s) { s.next_weapon_btn_click_2(); }));
  if (GameObject* icon = next.game_object().find("Icon")) icon->transform().set_local_scale({-1, 1, 1});
  // Over the locked face's status line, where the player looks when BUY does nothing.
  GameObject& poor = k.node(pages, "NotEnoughCoins", {0.5f, 0.5f}, {420, 29}, {320, 48});
  ui::panel_image(poor, ui::Art::get().pill, kDanger, 16).raycast_target = false;
  k.text(poor, "Label", {0.5f, 0.5f}, {0, 0}, {320, 40}, "NOT ENOUGH COINS", 22, TextAnchor::MiddleCenter, ui::kText,
         true);
  poor.set_active(false);
  sel.not_enough_coins = poor;

  GameObject& upgrades = k.node(root, "UpgradePanel", {0.5f, 0.5f}, {0, 0}, {0, 0});
  upgrades.get<engine::ui::RectTransform>()->stretch();
  for (int n = 1; n <= data.count(); ++n) {
    GameObject& page = a.upgrade_page(upgrades, n, *data.weapon(n));
    page.set_active(false);
    sel.upgrade_guns[static_cast<size_t>(n)] = page;
  }
  upgrades.set_active(false);
  sel.upgrade_panel = upgrades;
  sel.total_weapons = data.count();

  auto& banner = root.add<BannerHandlerScript>();
  banner.MyBannerOption = BANNEROPTION::ShowBanner;
  banner.MyBannerTypeToShow = BANNERTYPE::MainMenuBanner;
  auto& panel = root.add<MenuPanel>();
  panel.back_button = back;
  menu.Weapon_Selection = root;

  // The stand-alone upgrade panel: the page of the weapon the armory showed last.
  GameObject& up_root = k.screen(canvas, "WeaponUpgradePanel", kScreen);
  auto& upgrade = up_root.add<weapons_upgrade>();
  upgrade.weapons_selection_panel = root;
  engine::Ref<weapons_upgrade> up_ref(upgrade);
  Button& up_back = header(up_root, "UPGRADE", [up_ref] {
    if (weapons_upgrade* u = up_ref.get()) u->back_pressed();
  });
  upgrade.guns.resize(slots);
  upgrade.guns[0] = k.node(up_root, "Placeholder", {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (int n = 1; n <= data.count(); ++n) upgrade.guns[static_cast<size_t>(n)] = a.upgrade_page(up_root, n, *data.weapon(n));
  up_root.add<MenuPanel>().back_button = up_back;
  menu.Weapon_Upgrade_panel = up_root;
}

}  // namespace scenes::menu
