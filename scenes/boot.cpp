#include "scenes/boot.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "frontend/fake_loading.h"
#include "frontend/localized_text.h"
#include "frontend/menu_navigator.h"
#include "frontend/menu_panel.h"
#include "frontend/play_fx.h"
#include "frontend/preloadingscene.h"
#include "frontend/show_random_texts.h"
#include "frontend/start_up.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/menu/menu_tips.h"
#include "scenes/mission1/hud_motion.h"
#include "scenes/service_object.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::ui::TextAnchor;
using menu::Kit;
using menu::Look;

void write_start_up_defaults(engine::prefs::ProfileStore& store, const keys::BootSeed& seed) {
  frontend::start_up(store, seed);
}

namespace {

// The title over a dark field with the accent's glow behind it.
void build_title(Kit& k, GameObject& canvas) {
  GameObject& bg = k.node(canvas, "Background", {0.5f, 0.5f}, {0, 0}, {0, 0});
  bg.get<engine::ui::RectTransform>()->stretch();
  bg.add<engine::ui::Image>().color = Color(0.04f, 0.05f, 0.07f, 1);
  GameObject& glow = k.node(canvas, "Glow", {0.5f, 0.5f}, {0, 120}, {1100, 520});
  auto& g = glow.add<engine::ui::Image>();
  g.sprite = ui::Art::get().disc;
  g.color = Color(0.96f, 0.58f, 0.13f, 0.08f);
  g.raycast_target = false;
  GameObject& title = k.node(canvas, "Title", {0.5f, 0.5f}, {0, 150}, {1000, 220});
  k.icon(title, "Badge", menu::MenuArt::get().badge, {0.5f, 1}, {0, -40}, 80, ui::kAccent);
  k.text(title, "Name", {0.5f, 0.5f}, {0, -16}, {1000, 110}, "RAVELIN STRIKE", 92, TextAnchor::MiddleCenter,
         ui::kText, true);
  k.text(title, "Line", {0.5f, 0}, {0, 10}, {1000, 34}, "FRONT-LINE OPERATIONS", 24, TextAnchor::MiddleCenter,
         ui::kAccent, true);
}

GameObject& build_consent(Kit& k, GameObject& canvas, engine::Ref<preloadingscene> boot) {
  GameObject* c = nullptr;
  const auto& art = menu::MenuArt::get();
  GameObject& dialog =
      k.dialog(canvas, "ConsentDialog", "YOUR PRIVACY",
               "Ravelin Strike is free because of ads. May our ad partners use data from this device to show you "
               "ads that suit you? Either way you see the same number of ads.",
               art.shield, menu::kTeam, menu::kTeam, c, {860, 470});
  c->find("Body")->get<engine::ui::RectTransform>()->size_delta = {780, 120};
  c->find("Body")->get<engine::ui::RectTransform>()->anchored_position = {0, -238};
  k.button(*c, "NoButton", {0.5f, 0}, {-190, 70}, {330, 84}, "NO, THANKS", Look::Secondary, nullptr, [boot] {
    if (preloadingscene* b = boot.get()) b->yes_consent(0);
  });
  k.button(*c, "YesButton", {0.5f, 0}, {190, 70}, {330, 84}, "I AGREE", Look::Primary, art.tick, [boot] {
    if (preloadingscene* b = boot.get()) b->yes_consent(1);
  });
  dialog.add<MenuPanel>().layer = 10;
  mission1::add_panel_entrance(dialog, *c);
  return dialog;
}

}  // namespace

void build_boot(engine::World& world) {
  (void)world.service<engine::ui::EventSystem>();
  engine::World::Batch batch(world);
  Kit k(world);

  // The boot is a screen of interface alone: no camera draws (the background covers the
  // window), so the renderer does not build its camera passes for it. The object keeps
  // the tag the interface's sounds are sent to.
  GameObject& camera = world.create_object("MainCamera");
  camera.set_tag("MainCamera");
  camera.add<play_fx>().use_interface_clips();

  GameObject& canvas = world.create_object("BootCanvas");
  canvas.add<engine::ui::Canvas>();
  build_title(k, canvas);

  GameObject& boot_object = world.create_object("Boot");
  auto& boot = boot_object.add<preloadingscene>();
  GameObject& dialog = build_consent(k, canvas, engine::Ref<preloadingscene>(boot));

  menu::LoadingCard card = k.loading_card(canvas);
  card.root->get<engine::ui::Image>()->color = Color::clear();  // the title stays in view
  card.root->find("Card")->get<engine::ui::RectTransform>()->anchored_position = {0, -170};
  auto& bar = card.root->add<fake_loading>();
  bar.buttonToLoad = *card.bar;
  bar.preloadingscene_script = boot;
  card.tip->game_object().add<show_random_texts>().texts = menu::loading_tips();

  boot.dialog = dialog;
  boot.loading_panel = *card.root;
  // The service object survives the load; the ads start once the answer is known.
  if (GameObject* ads = build_service_object(world)) boot.ads_obj = *ads;
  boot.start_ad_layer = [&world](GameObject& ads) { start_ads(world, ads); };

  GameObject& ring = k.node(canvas, "FocusRing", {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::panel_image(ring, ui::Art::get().pill, ui::kAccent, 16).raycast_target = false;
  ring.set_active(false);
  canvas.add<MenuNavigator>().focus_ring = ring;

  LocalizedText::localize_tree(canvas);
}

}  // namespace scenes
