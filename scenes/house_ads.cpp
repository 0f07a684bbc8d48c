#include "scenes/house_ads.h"

#include "ads/custom_banner_timer.h"
#include "ads/custom_interstitial.h"
#include "ads/native_icon_ad.h"
#include "ads/timer_counter.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/localized_text.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::TextAnchor;

const Color kStrip{0.05f, 0.07f, 0.1f, 0.94f};
const Color kTag{1.0f, 0.8f, 0.26f, 1};
const Color kInstall{0.25f, 0.68f, 0.4f, 1};

template <class T, class F>
void on_click(engine::ui::Button& b, T& target, F action) {
  engine::Ref<T> ref(target);
  b.on_click().add_listener([ref, action] {
    if (T* t = ref.get()) action(*t);
  });
}

GameObject& ad_tag(engine::World& w, GameObject& parent, engine::Vec2 anchor, engine::Vec2 pos) {
  GameObject& tag = ui::node(w, "AdTag", parent, anchor, pos, {44, 26});
  ui::panel_image(tag, ui::Art::get().rounded, kTag, 8).raycast_target = false;
  ui::label(w, "Text", tag, {0.5f, 0.5f}, {0, 0}, {44, 26}, "AD", 16, TextAnchor::MiddleCenter,
            Color(0.1f, 0.08f, 0.05f, 1), true);
  return tag;
}

}  // namespace

HouseAds build_house_ads(engine::World& world, int sort_order) {
  HouseAds out;
  GameObject& root = world.create_object("HouseAds");
  auto& canvas = root.add<engine::ui::Canvas>();
  canvas.sort_order = sort_order;
  out.canvas = &root;
  const auto& art = ui::Art::get();

  // The banner strip along the bottom edge, low enough to clear the end cards on a 16:10
  // screen; tapping it opens the game's store page.
  GameObject& holder = ui::node(world, "HouseBanner", root, {0.5f, 0}, {0, 0}, {0, 0});
  holder.set_active(false);
  GameObject& strip = ui::node(world, "Strip", holder, {0.5f, 0}, {0, 34}, {560, 64});
  ui::panel_image(strip, art.rounded, kStrip, 14);
  auto& strip_button = strip.add<engine::ui::Button>();
  GameObject& icon_node = ui::node(world, "Icon", strip, {0, 0.5f}, {84, 0}, {52, 52});
  auto& icon = ui::panel_image(icon_node, nullptr, Color::white(), 0);
  icon.raycast_target = false;
  auto& name = ui::label(world, "Name", strip, {0, 0.5f}, {124 + 155, 9}, {310, 30}, "", 22, TextAnchor::MiddleLeft,
                         ui::kText, true);
  ui::label(world, "Line", strip, {0, 0.5f}, {124 + 155, -14}, {310, 20}, "FREE ON THE STORE", 15,
            TextAnchor::MiddleLeft, ui::kMuted, false);
  GameObject& play = ui::node(world, "Get", strip, {1, 0.5f}, {-62, 0}, {100, 42});
  ui::panel_image(play, art.pill, kInstall, 16).raycast_target = false;
  ui::label(world, "Text", play, {0.5f, 0.5f}, {0, 0}, {100, 42}, "GET", 20, TextAnchor::MiddleCenter,
            ui::kText, true);
  ad_tag(world, strip, {0, 0.5f}, {30, 0});  // inside the strip: the cards above stay clear
  holder.set_active(true);
  strip.set_active(false);
  auto& banner = holder.add<custom_banner_timer>();
  banner.banner_obj = strip;
  banner.icon = icon;
  banner.game_name = name;
  banner.CanShowCustomBanner = false;  // each panel says whether it wants it
  on_click(strip_button, banner, [](custom_banner_timer& b) { b.open_link(); });
  out.banner = &banner;

  // The interstitial: the picture over a dark shade, INSTALL, the ring and its close button.
  GameObject& inst_root = ui::node(world, "HouseInterstitial", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  inst_root.get<engine::ui::RectTransform>()->stretch();
  // The picture's node is the whole interstitial: closing hides the buttons and the ring too.
  GameObject& shown = ui::node(world, "Picture", inst_root, {0.5f, 0.5f}, {0, 0}, {0, 0});
  shown.get<engine::ui::RectTransform>()->stretch();
  auto& raw = shown.add<engine::ui::RawImage>();
  ad_tag(world, shown, {0, 1}, {44, -34});
  GameObject& install = ui::node(world, "InstallButton", shown, {0.5f, 0}, {0, 56}, {340, 76});
  ui::panel_image(install, art.pill, kInstall, 16);
  auto& install_button = install.add<engine::ui::Button>();
  ui::label(world, "Text", install, {0.5f, 0.5f}, {0, 0}, {340, 76}, "INSTALL", 32, TextAnchor::MiddleCenter,
            ui::kText, true);
  GameObject& close = ui::node(world, "CloseButton", shown, {1, 1}, {-60, -56}, {64, 64});
  ui::panel_image(close, art.disc, Color(1, 1, 1, 0.18f), 0);
  auto& close_button = close.add<engine::ui::Button>();
  ui::label(world, "Cross", close, {0.5f, 0.5f}, {0, 0}, {64, 64}, "X", 30, TextAnchor::MiddleCenter, ui::kText, true);
  GameObject& ring = ui::node(world, "TimerRing", shown, {1, 1}, {-140, -56}, {64, 64});
  ring.set_active(false);
  auto& ring_image = ui::panel_image(ring, art.ring, ui::kAccent, 0);
  ring_image.type = engine::ui::ImageType::Filled;
  ring_image.fill_method = engine::ui::FillMethod::Radial360;
  ring_image.fill_origin = 2;
  ring_image.raycast_target = false;
  auto& count = ui::label(world, "Count", ring, {0.5f, 0.5f}, {0, 0}, {64, 64}, "5", 26, TextAnchor::MiddleCenter,
                          ui::kText, true);
  auto& timer = ring.add<timer_counter>();
  timer.counter_text = count;
  shown.set_active(false);

  auto& inst = inst_root.add<Custom_Interstitial>();
  inst.inst_bg = raw;
  inst.TimerImageObj = ring;
  on_click(install_button, inst, [](Custom_Interstitial& c) { c.open_game(); });
  on_click(close_button, inst, [](Custom_Interstitial& c) { c.UI_Close_btn(); });
  out.interstitial = &inst;
  LocalizedText::localize_tree(root);  // the strip's and the buttons' words in the player's language
  return out;
}

BannerHandlerScript& add_banner_handler(GameObject& panel, BANNEROPTION option, BANNERTYPE type,
                                        custom_banner_timer& banner) {
  const bool was_active = panel.active_self();
  panel.set_active(false);
  auto& h = panel.add<BannerHandlerScript>();
  h.MyBannerOption = option;
  h.MyBannerTypeToShow = type;
  h.banner_script = banner;
  panel.set_active(was_active);
  return h;
}

native_icon_ad& build_icon_ad(engine::World& world, GameObject& parent, engine::Vec2 pos) {
  const auto& art = ui::Art::get();
  GameObject& tile = ui::node(world, "IconAd", parent, {0.5f, 0.5f}, pos, {180, 210});
  tile.set_active(false);
  ui::panel_image(tile, art.rounded, kStrip, 14);
  auto& button = tile.add<engine::ui::Button>();
  GameObject& icon_node = ui::node(world, "Icon", tile, {0.5f, 1}, {0, -80}, {128, 128});
  auto& icon = ui::panel_image(icon_node, nullptr, Color::white(), 0);
  icon.raycast_target = false;
  auto& name = ui::label(world, "Name", tile, {0.5f, 0}, {0, 30}, {170, 36}, "", 20, TextAnchor::MiddleCenter,
                         ui::kText, true);
  ad_tag(world, tile, {0, 1}, {26, -14});
  auto& ad = tile.add<native_icon_ad>();
  ad.icon = icon;
  ad.game_name = name;
  on_click(button, ad, [](native_icon_ad& a) { a.open_link(); });
  tile.set_active(true);
  return ad;
}

}  // namespace scenes
