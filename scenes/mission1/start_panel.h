#pragma once
// The panel in front of a frozen mission: the mission's title, the level and mode, the
// objective from the level tables, the area (the environment the mission picked) and a
// large START button, over a view of the area from its overview point (the player's own
// camera is off until the start). The area, its view and the hostile count depend on the
// environment, which is chosen when the scene activates, so the panel fills them before
// its first frame.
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
class Text;
class Button;
}  // namespace engine::ui
class game_starter;

namespace scenes::mission1 {

class MissionStartPanel : public engine::Behaviour {
 public:
  engine::Ref<game_starter> starter;
  engine::Ref<engine::ui::Text> objective_text;
  engine::Ref<engine::ui::Text> detail_text;
  engine::Ref<engine::ui::Text> environment_text;
  std::vector<std::string> environment_titles;  // in the starter's order of environments
  std::vector<bool> environment_snipers;        // whether each one lets snipers in
  std::vector<engine::Vec3> overview_at, overview_look_at;
  engine::ObjectRef preview_camera;             // a child of the panel: it goes with it

  bool team_deathmatch = false;
  int waves = 0;           // campaign: the level's waves
  int soldiers = 0;        // ... its assault soldiers
  int snipers = 0;         // ... and its snipers, where the area lets them in
  int kills_to_win = 40;   // team deathmatch

  // The texts that depend on the chosen environment.
  void refresh();
  void start() override;

  static void reflect(engine::Reflect<MissionStartPanel>& r);
};

struct StartPanelContent {
  std::string mission_title;
  int level = 1;
  bool team_deathmatch = false;
};

struct StartPanel {
  engine::GameObject* root = nullptr;  // the canvas, "StartPanel"
  engine::GameObject* preview_camera = nullptr;
  engine::ui::Button* start_button = nullptr;
  MissionStartPanel* panel = nullptr;
};

// A canvas drawn over everything else (`sort_order`) for a 1280 x 800 landscape layout;
// `sky` is the preview camera's clear colour.
StartPanel build_start_panel(engine::World& world, const StartPanelContent& content, int sort_order,
                             engine::Color sky);

// "3 waves · 14 hostiles", "1 wave · 3 hostiles".
std::string campaign_objective(int waves, int hostiles);

}  // namespace scenes::mission1
