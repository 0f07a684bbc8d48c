/*
 * Builds the store panel as a tree of nodes under a store_selection script on its root, with
 * prices and pack sizes taken from the catalog. The Builder writes pages, tab marks, the armour
 * rows and the message straight into that script's fields, so the script can switch them later.
 * Presses come back to the script through a checked reference, except those of the video offers,
 * which go to a reward_video_interface on their own button. The script's arrays have to be sized
 * before tabs and pages are built, because both store themselves by tab number. Pages, tab marks
 * and the owned row are left inactive here.
 */
#include "scenes/store_screen.h"

#include <functional>
#include <string>

#include "ads/banner_handler_script.h"
#include "ads/reward_video_interface.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/purchase_meta.h"
#include "frontend/store_catalog.h"
#include "frontend/store_selection.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TextAnchor;
using menu::Kit;
using menu::Look;
using menu::MenuArt;

// Laid out around the centre so it fits from 4:3 to 20:9 screens (a reference height from
// 880 down to 680): tabs, the line, the cards, then the video offer and PLAY.
constexpr float kCardWidth = 300, kCardHeight = 320, kCardGap = 36;
// Measured from the screen's centre, the page runs from -60 + 270 = 210 down to -60 - 270 = -330,
// just inside the -340 that a 680-high screen allows. The width holds three cards (3 * 300 + 2 *
// 36 = 972); a fourth would need 1308.
constexpr float kPageWidth = 1160, kPageHeight = 540, kPageY = -60;
// The cards cover 175 to -145 in the page and the bottom row starts at -215 + 38 = -177, which
// leaves a gap of 32. Moving either value, or the card height, eats into that gap.
constexpr float kCardsY = 15, kBottomRowY = -215;  // in the page
constexpr float kButtonHeight = 76;

// Lives only while the screen is being built. `store` is for filling fields during the build;
// anything that runs later has to use `ref`, since the panel may be gone by then.
struct Builder {
  Kit k;
  store_selection& store;
  engine::Ref<store_selection> ref;

  // Wraps a store action as a button callback. It captures copies of the reference and the action,
  // not `this`, because the builder no longer exists when a button is pressed. A press after the
  // store script is gone does nothing.
  std::function<void()> on(std::function<void(store_selection&)> fn) const {
    return [r = ref, fn = std::move(fn)] {
      if (store_selection* s = r.get()) fn(*s);
    };
  }

  // Filled in along the way: the header sets the back button, not_enough the message and its OK,
  // and build_store_screen the root and the store at the end.
  StoreScreen out;

  void header(GameObject& root) {
    const MenuArt& art = MenuArt::get();
    GameObject& bar = k.node(root, "Header", {0.5f, 1}, {0, 0}, {0, 104}, {0.5f, 1});
    auto* rt = bar.get<engine::ui::RectTransform>();
    // Anchoring to both top corners turns the width of 0 given above into the full width of the
    // screen, whatever its shape; the height stays 104.
    rt->anchor_min = {0, 1};
    rt->anchor_max = {1, 1};
    bar.add<engine::ui::Image>().color = Color(0.04f, 0.05f, 0.08f, 0.9f);
    out.back_button = &k.button(bar, "BackButton", {0, 0.5f}, {128, 0}, {200, 66}, "BACK", Look::Secondary, art.back,
                                on([](store_selection& s) { s.back_pressed(); }));
    k.icon(bar, "Cart", art.cart, {0, 0.5f}, {284, 0}, 44, menu::kGreen);
    // Positions are centres, so a left edge at 320 plus half the width of 340 gives x. The cart
    // icon before it ends at 284 + 22 = 306.
    k.text(bar, "Title", {0, 0.5f}, {320 + 170, 0}, {340, 70}, "STORE", 40, TextAnchor::MiddleLeft, ui::kText, true)
        .best_fit = true;
    // The balance and the counts; a long career's numbers shrink to fit their pills.
    k.counter(bar, "Coins", {1, 1}, {-116, -52}, value_type::coins, art.coin, Color::white()).best_fit = true;
    // The counters stand 184 apart, counted leftwards from the right edge: 116, 300, 484. A
    // further counter would go at 668.
    k.counter(bar, "MedicKits", {1, 1}, {-300, -52}, value_type::medic, art.medic, menu::kMedic).best_fit = true;
    k.counter(bar, "AirStrikes", {1, 1}, {-484, -52}, value_type::airstrike, art.jet, Color::white()).best_fit = true;
  }

  // A tab button with its highlight line under it.
  void tab(GameObject& row, int number, float x, const char* caption, const SpritePtr& glyph,
           std::function<void(store_selection&)> press) {
    Button& b = k.button(row, (std::string("Tab") + std::to_string(number)).c_str(), {0.5f, 0.5f}, {x, 0}, {300, 64},
                         caption, Look::Secondary, glyph, on(std::move(press)));
    GameObject& mark = k.node(b.game_object(), "Mark", {0.5f, 0}, {0, 7}, {200, 5});
    ui::panel_image(mark, MenuArt::get().bar, ui::kAccent, 4).raycast_target = false;
    mark.set_active(false);
    // The tab number is the index here and for the page of the same tab, so the two arrays must
    // stay the same size and larger than the highest tab number.
    store.tab_marks[static_cast<size_t>(number)] = mark;
  }

  // Makes an empty, hidden page and files it under its tab number; the caller fills it.
  GameObject& page(GameObject& root, int number, const char* name) {
    GameObject& p = k.node(root, name, {0.5f, 0.5f}, {0, kPageY}, {kPageWidth, kPageHeight});
    p.set_active(false);
    store.active_panel[static_cast<size_t>(number)] = p;
    return p;
  }

  // A pack: the glyph, the count, what it is, the price with a coin, BUY.
  void pack_card(GameObject& page, size_t i, size_t n, const frontend::StorePack& pack, const SpritePtr& glyph,
                 Color tint, const char* what, bool medic) {
    const MenuArt& art = MenuArt::get();
    // Centres the row for any number of packs. With three, the span is 972 and the centres fall at
    // -486 + 150 = -336, then 0 and 336; a single pack lands at 0.
    const float span = static_cast<float>(n) * kCardWidth + static_cast<float>(n - 1) * kCardGap;
    const float x = -span / 2 + kCardWidth / 2 + static_cast<float>(i) * (kCardWidth + kCardGap);
    GameObject& c = k.card(page, {kCardWidth, kCardHeight}, medic ? menu::kMedic : ui::kAccent,
                           (std::string("Pack") + std::to_string(i)).c_str(), {x, kCardsY});
    k.icon(c, "Glyph", glyph, {0.5f, 1}, {0, -58}, 64, tint);
    k.text(c, "Count", {0.5f, 1}, {0, -118}, {260, 60}, "\xC3\x97" + std::to_string(pack.items), 52,
           TextAnchor::MiddleCenter, ui::kText, true);
    k.text(c, "What", {0.5f, 1}, {0, -162}, {260, 30}, what, 20, TextAnchor::MiddleCenter, ui::kMuted, true)
        .best_fit = true;
    GameObject& price = k.node(c, "Price", {0.5f, 0}, {0, 110}, {200, 40});
    k.icon(price, "Coin", art.coin, {0.5f, 0.5f}, {-50, 0}, 34);
    engine::ui::Text& amount = k.text(price, "Amount", {0.5f, 0.5f}, {30, 0}, {130, 40}, std::to_string(pack.price), 32,
                                      TextAnchor::MiddleLeft, menu::kGold, true);
    // Made without a callback, because the handler below has to pass on the button's own object,
    // which exists only once this call returns.
    Button& buy = k.button(c, "BuyButton", {0.5f, 0}, {0, 50}, {220, 70}, "BUY", Look::Store, nullptr, nullptr);
    auto& meta = buy.game_object().add<purchase_meta>();
    // What is shown and what is charged come from the same pack: the label above prints the price
    // stored here, so a change to one must be made to the other.
    meta.text_label = amount;
    meta.number_of_items = pack.items;
    meta.price = pack.price;
    // The press may come long after the build, so the object is held by a reference that is looked
    // up at that moment instead of a plain C++ reference.
    engine::ObjectRef self(buy.game_object());
    buy.on_click().add_listener(on([self, medic](store_selection& s) {
      if (medic)
        s.buy_medic_pack(self.get());
      else
        s.buy_air_strike_pack(self.get());
    }));
  }

  // The free-item button at the lower left of a packs page. Its centre is at -580 + 175 = -405, so
  // its left edge stays 5 inside the page; PLAY mirrors it at +405.
  void video_offer(GameObject& page, const char* caption, bool medic) {
    Button& b = k.button(page, "VideoButton", {0.5f, 0.5f}, {-kPageWidth / 2 + 175, kBottomRowY}, {340, kButtonHeight}, caption, Look::Store,
                         MenuArt::get().play, nullptr);
    // Exactly one of the two flags is set here, and it decides which kind of item the offer stands
    // for.
    auto& offer = b.game_object().add<reward_video_interface>();
    (medic ? offer.ifMedicKit : offer.IfAirstrike) = true;
    engine::Ref<reward_video_interface> target(offer);
    b.on_click().add_listener([target] {
      if (reward_video_interface* r = target.get()) r->double_coins_pressed();
    });
  }

  // `medic` must agree with the packs passed in: it selects the card colour, the purchase method
  // behind BUY and the reward of the video. An empty pack list still gives a page with its line
  // and video offer.
  void packs_page(GameObject& root, int number, const char* name, const std::vector<frontend::StorePack>& packs,
                  const SpritePtr& glyph, Color tint, const char* what, const char* line, const char* video, bool medic) {
    GameObject& p = page(root, number, name);
    k.body(p, "Line", {0.5f, 1}, {0, -70}, {900, 36}, line, 24);
    for (size_t i = 0; i < packs.size(); ++i) pack_card(p, i, packs.size(), packs[i], glyph, tint, what, medic);
    video_offer(p, video, medic);
  }

  void armour_page(GameObject& root, int price) {
    const MenuArt& art = MenuArt::get();
    GameObject& p = page(root, store_selection::kArmourTab, "ArmourPage");
    GameObject& c = k.card(p, {560, kCardHeight}, ui::kAccent, "ArmourCard", {0, kCardsY});
    k.icon(c, "Glyph", art.shield, {0.5f, 1}, {0, -66}, 80, ui::kAccent);
    k.text(c, "Title", {0.5f, 1}, {0, -140}, {500, 56}, "ARMOUR", 44, TextAnchor::MiddleCenter, ui::kText, true);
    k.body(c, "Line", {0.5f, 1}, {0, -200}, {500, 56}, "Armour adds 50 hit points in every mission.", 22);
    // The offer and the owned row below have the same place and size, so only one of them may be
    // active at a time. The offer starts visible and the owned row hidden.
    GameObject& offer = k.node(c, "Offer", {0.5f, 0}, {0, 52}, {500, 70});
    GameObject& price_row = k.node(offer, "Price", {0.5f, 0.5f}, {-120, 0}, {200, 40});
    k.icon(price_row, "Coin", art.coin, {0.5f, 0.5f}, {-50, 0}, 34);
    engine::ui::Text& amount = k.text(price_row, "Amount", {0.5f, 0.5f}, {30, 0}, {130, 40}, std::to_string(price),
                                      32, TextAnchor::MiddleLeft, menu::kGold, true);
    Button& buy = k.button(offer, "BuyButton", {0.5f, 0.5f}, {110, 0}, {220, 70}, "BUY", Look::Store, nullptr, nullptr);
    auto& meta = buy.game_object().add<purchase_meta>();
    meta.text_label = amount;
    // Only the price is set; the item count keeps its default, as armour is bought as a single
    // thing and not in packs.
    meta.price = price;
    engine::ObjectRef self(buy.game_object());
    buy.on_click().add_listener(on([self](store_selection& s) { s.buy_armour_pack(self.get()); }));
    store.armour_offer = offer;
    GameObject& owned = k.node(c, "Owned", {0.5f, 0}, {0, 52}, {500, 70});
    k.icon(owned, "Tick", art.tick, {0.5f, 0.5f}, {-110, 0}, 40, menu::kGreen);
    k.text(owned, "Text", {0.5f, 0.5f}, {30, 0}, {240, 50}, "EQUIPPED", 32, TextAnchor::MiddleLeft, menu::kGreen, true);
    owned.set_active(false);
    store.armour_owned = owned;
  }

  void not_enough(GameObject& root) {
    GameObject* c = nullptr;
    // The dialog hands back its card through the last argument, and the OK button is then placed
    // on that card, not on the message's root.
    GameObject& message = k.dialog(root, "NotEnoughCoins", "NOT ENOUGH COINS", "Win missions or share the game to earn more.",
                                   MenuArt::get().coin, Color::white(), menu::kGold, c);
    out.ok_button = &k.button(*c, "OkButton", {0.5f, 0}, {0, 64}, {260, kButtonHeight}, "OK", Look::Primary, nullptr,
                              on([](store_selection& s) { s.close_message(); }));
    out.message = &message;
    store.not_enough_message = message;
  }
};

}  // namespace

// The returned pointers lead into the tree under `canvas` and own nothing, so they are good only
// while the panel exists.
StoreScreen build_store_screen(engine::World& world, GameObject& canvas) {
  const frontend::StoreCatalog& catalog = frontend::default_store_catalog();
  const MenuArt& art = MenuArt::get();
  Kit k(world);
  GameObject& root = k.screen(canvas, "StorePanel", Color(0.03f, 0.04f, 0.06f, 0.94f));
  root.set_tag("store");
  auto& store = root.add<store_selection>();
  const bool armour = catalog.panel.offers_armour();
  // Must come before any tab or page is built, since those write by index without growing the
  // arrays. There is one slot more than there are tabs (4 for three, 3 for two), so one slot stays
  // unfilled.
  store.active_panel.resize(armour ? 4 : 3);
  store.tab_marks.resize(store.active_panel.size());
  Builder b{k, store, engine::Ref<store_selection>(store), {}};

  b.header(root);
  GameObject& tabs = k.node(root, "Tabs", {0.5f, 0.5f}, {0, 200}, {1000, 64});
  // Keeps the row centred with or without armour: three tabs at -330, 0 and 330, or two at -170
  // and 170. Tabs are 300 wide, which leaves gaps of 30 and 40.
  const float left = armour ? -330.0f : -170.0f, step = armour ? 330.0f : 340.0f;
  b.tab(tabs, store_selection::kMedicTab, left, "MEDIC KITS", art.medic, [](store_selection& s) { s.MedicPressed(); });
  b.tab(tabs, store_selection::kAirStrikeTab, left + step, "AIR STRIKES", art.jet,
        [](store_selection& s) { s.AirStrikePressed(); });
  if (armour)
    b.tab(tabs, store_selection::kArmourTab, left + 2 * step, "ARMOUR", art.shield,
          [](store_selection& s) { s.ArmourPressed(); });

  b.packs_page(root, store_selection::kMedicTab, "MedicPage", catalog.panel.medic_kits, art.medic, menu::kMedic,
               "MEDIC KITS", "A medic kit heals you in the middle of a fight.", "FREE MEDIC KIT", true);
  b.packs_page(root, store_selection::kAirStrikeTab, "AirStrikePage", catalog.panel.air_strikes, art.jet,
               Color::white(), "AIR STRIKES", "An air strike sends a homing missile at every enemy.", "FREE AIR STRIKE",
               false);
  if (armour) b.armour_page(root, catalog.panel.armour_price);

  // Placed on the root and not on a page, so it stays while the tabs change. Its height of -60 -
  // 215 = -275 lines it up with the video button, whose position is relative to the page.
  k.button(root, "PlayButton", {0.5f, 0.5f}, {kPageWidth / 2 - 175, kPageY + kBottomRowY}, {340, 84}, "PLAY",
           Look::Primary, art.play,
           b.on([](store_selection& s) { s.play_btn_pressed(); }));
  b.not_enough(root);

  // The panel asks for the network's banner, and the house banner while there is none.
  const bool was_active = root.active_self();
  // While the root is inactive the banner script can be added without starting to run, so both
  // options are set before it first does. The earlier state is then restored, and a panel that was
  // already hidden stays hidden.
  root.set_active(false);
  auto& banner = root.add<BannerHandlerScript>();
  banner.MyBannerOption = BANNEROPTION::ShowBanner;
  banner.MyBannerTypeToShow = BANNERTYPE::SimpleBanner;
  root.set_active(was_active);
  b.out.root = &root;
  b.out.store = &store;
  return b.out;
}

}  // namespace scenes
