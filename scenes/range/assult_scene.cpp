/*
 * Turns the plain range into the test-fire scene by building the range first and laying a TestFire
 * object with two canvases over it. TestFire gets its weapon rack from the range's master; the
 * HOME button calls back_to_menu, which brings up the loading card made here and hands it the
 * menu's name.
 */
#include "scenes/range/assult_scene.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/loading_text.h"
#include "frontend/localized_text.h"
#include "frontend/play_fx.h"
#include "scenes/menu/menu_art.h"
#include "scenes/menu/menu_kit.h"
#include "scenes/range/range_master.h"
#include "scenes/range/range_scene.h"
#include "scenes/range/test_fire.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {
constexpr int kTestFireOrder = 30;   // over the player's HUD
constexpr int kLoadingOrder = 100;
}  // namespace

void build_assult_scene(engine::World& world) {
  // Has to come first: the master, the player's camera and /PlayerCanvas looked up below are all
  // made by it.
  build_range(world);
  engine::World::Batch batch(world);
  menu::Kit k(world);
  const RangeMaster* master = world.find_first<RangeMaster>(true);

  engine::GameObject& root = world.create_object("TestFire");
  auto& test = root.add<TestFire>();
  if (master) test.rack = master->rack;
  // The interface's sounds on the player's camera, as on the menu's.
  for (engine::render::Camera* camera : world.find_all<engine::render::Camera>(true))
    if (camera->game_object().tag() == "MainCamera" && !camera->game_object().get<play_fx>())
      camera->game_object().add<play_fx>().use_interface_clips();

  engine::GameObject& canvas = world.create_object("TestFireCanvas", &root);
  canvas.add<engine::ui::Canvas>().sort_order = kTestFireOrder;
  // The button's callback holds a handle and asks it again on each click, so a click after the
  // TestFire has gone does nothing.
  engine::Ref<TestFire> ref(test);
  // Left of the range's weapon readout, which holds the top centre.
  engine::GameObject& bar = k.node(canvas, "TopLeft", {0, 1}, {40 + 130, -70}, {260, 110});
  k.button(bar, "BackButton", {0, 1}, {100, -32}, {200, 64}, "HOME", menu::Look::Secondary, menu::MenuArt::get().back,
           [ref] {
             if (TestFire* t = ref.get()) t->back_to_menu();
           });
  k.text(bar, "Title", {0, 0}, {130, 16}, {260, 32}, "TEST FIRE", 22, engine::ui::TextAnchor::MiddleLeft, ui::kAccent,
         true);

  engine::GameObject& loading_canvas = world.create_object("LoadingCanvas", &root);
  loading_canvas.add<engine::ui::Canvas>().sort_order = kLoadingOrder;
  menu::LoadingCard card = k.loading_card(loading_canvas);
  card.root->add<loading_text>().loading_bar = *card.bar;
  // Must be the object that carries loading_text, since back_to_menu sends start_loading to it.
  test.loading_panel = *card.root;
  // Runs after the texts are in place; one added under root later is not reached by this call.
  LocalizedText::localize_tree(root);
  // The range's controls, in the player's language as in a mission.
  if (engine::GameObject* controls = world.find_path("/PlayerCanvas")) LocalizedText::localize_tree(*controls);
}

}  // namespace scenes
