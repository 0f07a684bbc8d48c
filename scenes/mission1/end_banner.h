#pragma once
// The outcome's banner across the middle of the screen and the behaviour that shows it
// between the outcome and the end panels (hud/end_of_mission_stage.h).
namespace engine {
class World;
class GameObject;
}  // namespace engine
class InGameGUI;
class EndOfMissionStage;

namespace scenes::mission1 {

// Builds the banner under `canvas` (the end panels' canvas) and the stage on it.
EndOfMissionStage& build_end_banner(engine::World& world, engine::GameObject& canvas, InGameGUI& gui,
                                    engine::GameObject& main_camera, bool team_deathmatch);

}  // namespace scenes::mission1
