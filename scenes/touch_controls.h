#pragma once
// The on-screen controls of a mission: the movement stick on the left, fire, scope, jump,
// crouch, reload, grenade and weapon switch on the right. They publish the named buttons
// and axes the player's input map reads (fps/player/input_map.h).
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace scenes {

struct TouchControls {
  engine::GameObject* root = nullptr;
  engine::GameObject* joystick = nullptr;
  engine::GameObject* fire = nullptr;
  engine::GameObject* zoom = nullptr;
  engine::GameObject* jump = nullptr;
  engine::GameObject* crouch = nullptr;
  engine::GameObject* reload = nullptr;
  engine::GameObject* grenade = nullptr;
  engine::GameObject* weapon_switch = nullptr;
};

// Builds the controls under `canvas` (a 1280 x 800 landscape canvas).
TouchControls build_touch_controls(engine::World& world, engine::GameObject& canvas);

}  // namespace scenes
