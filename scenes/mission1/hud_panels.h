#pragma once
// Every panel of the in-mission HUD controller except the gameplay canvas: pause, the
// mission's end (success, failure, the team scoreboard), the small dialogs (rating,
// sharing, the doubled reward, gifts) and the consumables store. They are built under a
// 1280 x 800 landscape canvas that draws above the gameplay HUD, all hidden, and wired to
// the controller: its panel and text fields are set here and every button calls its
// operation.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class InGameGUI;
class store_selection;

namespace scenes::mission1 {

// What the builder made, for the scene and for tests; the controller's fields hold the same.
struct HudPanels {
  engine::GameObject* pause_panel = nullptr;
  engine::GameObject* level_success_panel = nullptr;
  engine::GameObject* level_fail_panel = nullptr;
  engine::GameObject* store_panel = nullptr;
  store_selection* store = nullptr;  // on store_panel
  engine::GameObject* tdm_success_panel = nullptr;
  // The success panel's campaign part (coins, kills, stars, the doubling offer); the team
  // result hides it and shows the scoreboard instead.
  engine::GameObject* campaign_result = nullptr;
  engine::ui::Button* double_coins_button = nullptr;  // the rewarded-video offer
};

// `canvas` is the panels' canvas (made by the scene, drawn above the gameplay HUD);
// `team_deathmatch` picks what the success panel carries (the campaign's result or the
// team scoreboard) and the mode the panels name. The level shown is the shared level
// number at build time. The result may be ignored: the controller's fields say it all.
HudPanels build_hud_panels(engine::World& world, engine::GameObject& canvas, InGameGUI& gui, bool team_deathmatch);

}  // namespace scenes::mission1
