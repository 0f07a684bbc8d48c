/*
 * Builds the hidden banner, a dark band with a stripe and two empty texts, and adds the stage
 * behaviour to the canvas. The stage is then handed the banner, its texts, the GUI and the camera
 * it works with.
 */
#include "scenes/mission1/end_banner.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "hud/end_of_mission_stage.h"
#include "hud/in_game_gui.h"
#include "scenes/ui_kit.h"

namespace scenes::mission1 {

using engine::Color;
using engine::GameObject;
using engine::ui::TextAnchor;

// Each call adds another banner and another stage to the canvas, so call it once per canvas.
EndOfMissionStage& build_end_banner(engine::World& w, GameObject& canvas, InGameGUI& gui, GameObject& main_camera,
                                    bool team_deathmatch) {
  GameObject& banner = ui::node(w, "EndBanner", canvas, {0.5f, 0.5f}, {0, 40}, {1280, 190});
  auto& band = banner.add<engine::ui::Image>();
  band.color = Color(0.04f, 0.05f, 0.07f, 0.78f);
  band.raycast_target = false;  // the panels that follow take the taps
  GameObject& stripe = ui::node(w, "Stripe", banner, {0.5f, 1}, {0, 0}, {1280, 6}, {0.5f, 1});
  auto& stripe_image = stripe.add<engine::ui::Image>();
  stripe_image.color = ui::kAccent;
  stripe_image.raycast_target = false;
  auto& title = ui::label(w, "Title", banner, {0.5f, 0.5f}, {0, 22}, {1200, 90}, "", 72, TextAnchor::MiddleCenter,
                          ui::kText, true);
  title.wrap = false;
  auto& line = ui::label(w, "Line", banner, {0.5f, 0.5f}, {0, -52}, {1200, 40}, "", 28, TextAnchor::MiddleCenter,
                         ui::kMuted, true);
  line.wrap = false;
  // Hidden only after its children are in place; they disappear with it.
  banner.set_active(false);

  // On the canvas, which stays active: the banner itself starts hidden.
  auto& stage = canvas.add<EndOfMissionStage>();
  stage.gui = gui;
  // Without a Camera on the object, the stage's main_camera keeps its default value.
  if (auto* cam = main_camera.get<engine::render::Camera>()) stage.main_camera = *cam;
  stage.view_model_layer = fps::kLayerViewModel;
  stage.banner = banner;
  stage.title = title;
  stage.line = line;
  stage.team_deathmatch = team_deathmatch;
  return stage;
}

}  // namespace scenes::mission1
