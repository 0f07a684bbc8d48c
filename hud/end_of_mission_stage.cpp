/*
 * Watches the HUD controller each frame and does nothing until it reports the game ended. The
 * first such frame does the one-time work: it hides the view model layer, writes the outcome's
 * words and raises the banner if no end panel is showing. That frame and later ones lower the
 * banner once a panel is visible.
 */
#include "hud/end_of_mission_stage.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "hud/in_game_gui.h"

EndOfMissionStage::Words EndOfMissionStage::words(bool won, bool team_deathmatch) {
  if (team_deathmatch) return won ? Words{"VICTORY", "YOUR TEAM WINS"} : Words{"DEFEAT", "THE ENEMY TEAM WINS"};
  return won ? Words{"MISSION ACCOMPLISHED", "AREA SECURED"} : Words{"MISSION FAILED", "YOU ARE DOWN"};
}

void EndOfMissionStage::update() {
  const InGameGUI* g = gui.get();
  if (!g || !g->is_game_ended) return;
  engine::GameObject* b = banner.get();
  const engine::GameObject* success = g->level_success_panel.get();
  const engine::GameObject* fail = g->level_fail_panel.get();
  const bool panel_up = (success && success->active_in_hierarchy()) || (fail && fail->active_in_hierarchy());
  if (!staged_) {
    staged_ = true;
    // Clears one bit and keeps the other layers: with layer 8 the mask loses 1 << 8 = 256. Nothing
    // here sets it again.
    if (engine::render::Camera* cam = main_camera.get())
      cam->culling_mask &= ~(1u << static_cast<unsigned>(view_model_layer));
    const Words w = words(g->game_status, team_deathmatch);
    if (engine::ui::Text* t = title.get()) t->set_text(w.title);
    if (engine::ui::Text* t = line.get()) t->set_text(w.line);
    if (b && !panel_up) b->set_active(true);
  }
  // Outside the one-time block because the panel may appear many frames after the banner.
  if (b && panel_up && b->active_self()) b->set_active(false);
}

void EndOfMissionStage::reflect(engine::Reflect<EndOfMissionStage>& r) {
  r.name("EndOfMissionStage");
  r.field("gui", &EndOfMissionStage::gui);
  r.field("main_camera", &EndOfMissionStage::main_camera);
  r.field("view_model_layer", &EndOfMissionStage::view_model_layer);
  r.field("banner", &EndOfMissionStage::banner);
  r.field("title", &EndOfMissionStage::title);
  r.field("line", &EndOfMissionStage::line);
  r.field("team_deathmatch", &EndOfMissionStage::team_deathmatch);
}
