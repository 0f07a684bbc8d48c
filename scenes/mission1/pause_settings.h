#pragma once
// The pause panel's settings card beside the pause card: look sensitivity and movement
// speed sliders (`sensitivity_value`, `PlayerSpeedSlider` on objects named
// "sensitivity_value" and "player_speed_slider") and the subtitles switch.
namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace fps {
class LookInput;
class PlayerMover;
}  // namespace fps
class InGameGUI;
class interactive_sound_player;

namespace scenes::mission1 {

struct PauseSettings {
  engine::GameObject* card = nullptr;
  engine::GameObject* sensitivity = nullptr;
  engine::GameObject* speed = nullptr;
  engine::GameObject* subtitles = nullptr;
};

// Under the controller's `pause_panel` (built by build_hud_panels); the pause card moves
// left to make room.
PauseSettings build_pause_settings(engine::World& world, InGameGUI& gui, fps::LookInput* look,
                                   fps::PlayerMover* walker, interactive_sound_player* announcer);

}  // namespace scenes::mission1
