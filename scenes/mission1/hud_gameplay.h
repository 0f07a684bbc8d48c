#pragma once
// The mission's gameplay HUD (docs/hud.md, "The mission's HUD"): the readouts on the
// player's canvas (kill and death counters, level badge, health bar, bullet row, radar,
// head-shot popup, announcer subtitle, blood overlay), the controls on the HUD canvas
// above it (pause, air strike, medic kit, auto-shoot, the loadout's weapon button, the
// "too healthy" message), the team-deathmatch loadout panel and the loading card. The
// builders set the HUD controller's gameplay fields and connect every button to its
// operation; the end and pause panels are built by hud_panels.h.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace fps {
class PlayerAvatar;
class WeaponRack;
}  // namespace fps
namespace engine::render {
class Camera;
}
class InGameGUI;
class game_starter;
class LodoutHandler;
class PainFade;
class PlayerStatusFeed;
class RadarScope;
class clip_size_manager;
class health_bar_controller;

namespace scenes::mission1 {

// The tag the HUD controller finds its radar holder by.
inline constexpr const char* kHudCanvasTag = "HudCanvas";

// Drawing order of the mission's canvases.
inline constexpr int kGameplayUiOrder = 5;  // the HUD's controls, above the player's canvas
inline constexpr int kLoadoutOrder = 12;    // the loadout panel, above the gameplay
inline constexpr int kLoadingOrder = 100;   // the loading card, above everything

// The full-screen blood overlay, made first on the player's canvas so it draws under
// every control; the hit feedback hook starts its fade.
PainFade& build_blood_overlay(engine::World& world, engine::GameObject& player_canvas);

struct GameplayHudOptions {
  int level = 1;
  bool team_deathmatch = false;
  int kills_to_win = 40;                // team deathmatch: shown beside both counters
  fps::PlayerAvatar* avatar = nullptr;  // the readouts follow him
  fps::WeaponRack* rack = nullptr;      // the weapon buttons and the loadout equip through it
};

struct GameplayHud {
  engine::GameObject* ui_canvas = nullptr;  // "GamePLayUiCanvas", under the player's canvas
  engine::ui::Button* pause_button = nullptr;
  engine::ui::Button* air_strike_button = nullptr;
  engine::ui::Button* medic_button = nullptr;
  engine::ui::Button* auto_shoot_button = nullptr;
  std::vector<engine::ui::Button*> weapon_buttons;  // one per loadout, under "Weapons"
  engine::GameObject* medic_message_panel = nullptr;
  engine::GameObject* head_shot = nullptr;
  engine::ui::Text* subtitle = nullptr;
  engine::GameObject* radar_holder = nullptr;  // tagged "HudCanvas", with the RadarHandler
  RadarScope* radar = nullptr;
  health_bar_controller* health_bar = nullptr;
  clip_size_manager* bullet_row = nullptr;
  PlayerStatusFeed* feed = nullptr;
};

// Builds the readouts on `player_canvas` (the rig's control canvas, which becomes the HUD
// controller's GamePlayCanvas) and the HUD canvas under it, and sets the controller's
// gameplay fields: GamePlayCanvas, GamePLayUiCanvas, ingame_penel, Weapons, WeaponButtons,
// the counter texts (the kill counter is both PlayerDeathsCount and enemies_killed_count),
// the consumable counts, the head-shot and auto-shoot pictures and their sprites.
GameplayHud build_gameplay_hud(engine::World& world, engine::GameObject& player_canvas, InGameGUI& gui,
                               const GameplayHudOptions& options);

struct LoadoutPanel {
  engine::GameObject* root = nullptr;  // "LoadOutPanel", a canvas of its own, inactive
  LodoutHandler* handler = nullptr;
  std::vector<engine::ui::Button*> buttons;  // one per loadout
};

// The team-deathmatch loadout panel: one card and one detail panel per loadout (the
// rack's weapons 1 to 5), and the countdown. Shown by the mission's starter at each spawn;
// it closes itself.
LoadoutPanel build_loadout_panel(engine::World& world, InGameGUI& gui, fps::WeaponRack* rack);

// The loading card: a canvas of its own over everything, inactive, carrying loading_text.
// Set as the HUD controller's loading_obj.
engine::GameObject& build_loading_panel(engine::World& world);

// "LEVEL 12  ·  CAMPAIGN", "LEVEL 1  ·  TEAM DEATHMATCH".
std::string level_badge_text(int level, bool team_deathmatch);

}  // namespace scenes::mission1
