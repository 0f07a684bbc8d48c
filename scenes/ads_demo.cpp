#include "scenes/ads_demo.h"

#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "ads/reward_video_interface.h"
#include "engine/game_object.h"
#include "engine/render/demo_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/show_values.h"
#include "scenes/house_ads.h"
#include "scenes/service_object.h"
#include "scenes/ui_kit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
using engine::ui::TextAnchor;
using namespace scenes::ui;

const Color kStore{0.25f, 0.68f, 0.4f, 1};

struct Kind {
  const char* name;
  const char* caption;
  std::function<void(reward_video_interface&)> set;
};

// A rewarded-video button: greyed with its reason while no video is ready.
reward_video_interface& reward_button(World& w, GameObject& parent, Vec2 pos, const Kind& kind) {
  GameObject& o = node(w, kind.name, parent, {0.5f, 1}, pos, {260, 64});
  o.set_active(false);
  panel_image(o, Art::get().pill, kStore, 16);
  auto& button = o.add<engine::ui::Button>();
  label(w, "Label", o, {0.5f, 0.5f}, {0, 0}, {250, 56}, kind.caption, 22, TextAnchor::MiddleCenter, kText, true);
  auto& hint = label(w, "Hint", o, {0.5f, 0}, {0, -12}, {260, 20}, "NO VIDEO RIGHT NOW", 14,
                     TextAnchor::MiddleCenter, kMuted, true);
  auto& r = o.add<reward_video_interface>();
  kind.set(r);
  r.NoVideoHint = hint.game_object();
  engine::Ref<reward_video_interface> ref(r);
  button.on_click().add_listener([ref] {
    if (reward_video_interface* b = ref.get()) b->double_coins_pressed();
  });
  o.set_active(true);
  return r;
}

void count_line(World& w, GameObject& parent, const char* caption, Vec2 pos, value_type type) {
  label(w, std::string(caption) + "Caption", parent, {0, 1}, pos, {180, 30}, caption, 18, TextAnchor::MiddleLeft,
        kMuted, true);
  auto& value = label(w, std::string(caption) + "Value", parent, {0, 1}, {pos.x + 150, pos.y}, {120, 30}, "0", 22,
                      TextAnchor::MiddleLeft, kText, true);
  auto& shown = value.game_object().add<show_values>();
  shown.type = type;
  shown.text = value;
}

}  // namespace

void build_ads_demo(World& world) {
  engine::render::build_demo_world(world, 12);
  (void)world.service<engine::ui::EventSystem>();
  if (GameObject* ads = scenes::build_service_object(world)) scenes::start_ads(world, *ads);
  const Art& art = Art::get();

  GameObject& root = world.create_object("AdsDemo");
  GameObject& canvas_object = world.create_object("Canvas", &root);
  canvas_object.add<engine::ui::Canvas>();
  GameObject& top = node(world, "TopBar", canvas_object, {0.5f, 1}, {0, -44}, {640, 56});
  panel_image(top, art.rounded, kPanel, 16);
  label(world, "Title", top, {0.5f, 0.5f}, {0, 0}, {600, 40}, "RAVELIN STRIKE  ·  ads demo", 24,
        TextAnchor::MiddleCenter, kText, true);

  // Every reward kind, with the counts they change beside them.
  GameObject& rewards = node(world, "Rewards", canvas_object, {0, 0.5f}, {40 + 580 / 2, 10}, {580, 520});
  panel_image(rewards, art.rounded, kPanel, 16);
  label(world, "Heading", rewards, {0.5f, 1}, {0, -30}, {540, 30}, "REWARDED VIDEOS", 20, TextAnchor::MiddleCenter,
        kMuted, true);
  GameObject& prize = node(world, "RewardPanel", canvas_object, {0.5f, 0.5f}, {0, 0}, {0, 0});
  prize.set_active(false);
  const Kind kinds[] = {
      {"DoubleCoins", "DOUBLE COINS", [](reward_video_interface& r) { r.is_double_coins = true; }},
      {"Coins", "+10 COINS", [](reward_video_interface& r) { r.is_any_panel_to_enable = true; }},
      {"RandomCoins", "LUCKY COINS", [](reward_video_interface& r) {
         r.is_any_panel_to_enable = true;
         r.random_coins_or_not = true;
       }},
      {"UnlockLevel", "UNLOCK LEVEL", [](reward_video_interface& r) { r.IsUnlockLevels = true; }},
      {"UnlockWeapon", "NEW GUN", [](reward_video_interface& r) {
         r.IsUnlockCarsOrWeapons = true;
         r.num = 2;
         r.HowManyAds = 3;
       }},
      {"MedicKit", "FREE MEDIC KIT", [](reward_video_interface& r) { r.ifMedicKit = true; }},
      {"AirStrike", "FREE AIR STRIKE", [](reward_video_interface& r) { r.IfAirstrike = true; }},
      {"FreeSpin", "FREE SPIN", [&](reward_video_interface& r) {
         r.FreeSpin = true;
         r.RewardSpin = prize;
       }},
      {"Revive", "REVIVE", [](reward_video_interface& r) { r.revive_functionality = true; }},
      {"Ammo", "AMMO", [](reward_video_interface& r) { r.IsGetAmmoButton = true; }},
  };
  int i = 0;
  for (const Kind& k : kinds) {
    const float x = (i % 2 == 0) ? -140.0f : 140.0f, y = -92.0f - 84.0f * static_cast<float>(i / 2);
    reward_video_interface& r = reward_button(world, rewards, {x, y}, k);
    if (r.IsUnlockCarsOrWeapons) {
      auto& count = label(world, "Count", r.game_object(), {1, 0.5f}, {-30, 0}, {60, 30}, "0/3", 18,
                          TextAnchor::MiddleRight, kText, true);
      r.NumberText = count;
      r.check_video();
    }
    ++i;
  }

  GameObject& counts = node(world, "Counts", canvas_object, {1, 1}, {-40 - 150, -150}, {300, 170});
  panel_image(counts, art.rounded, kPanel, 16);
  count_line(world, counts, "COINS", {24 + 90, -30}, value_type::coins);
  count_line(world, counts, "MEDIC KITS", {24 + 90, -70}, value_type::medic);
  count_line(world, counts, "AIR STRIKES", {24 + 90, -110}, value_type::airstrike);

  // The house ads: the icon ad, the banner, the interstitial.
  scenes::build_icon_ad(world, canvas_object, {460, -10});
  scenes::HouseAds house = scenes::build_house_ads(world, 10);
  scenes::add_banner_handler(canvas_object, BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, *house.banner);
  GameObject& inst = node(world, "InterstitialButton", canvas_object, {1, 0.5f}, {-40 - 150, -170}, {300, 64});
  panel_image(inst, art.pill, kAccent, 16);
  auto& inst_button = inst.add<engine::ui::Button>();
  label(world, "Label", inst, {0.5f, 0.5f}, {0, 0}, {290, 56}, "HOUSE INTERSTITIAL", 22, TextAnchor::MiddleCenter,
        Color(0.09f, 0.07f, 0.05f, 1), true);
  inst_button.on_click().add_listener([&world] {
    if (GameObject* ads = world.find_with_tag("ads_obj"))
      if (AdManager* m = ads->get<AdManager>()) m->show_custom_inst();
  });
}
