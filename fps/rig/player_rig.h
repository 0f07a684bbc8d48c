#pragma once
// Builds the player rig (see docs/fps.md for its layout): body, walker, look, sights,
// sway, rig animation, third-person model, weapon rack with the catalogue's guns,
// death-replay camera and its start point. The game adds its camera controller and
// crosshair to the returned objects.
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace fps {

class InputMap;
class LookInput;
class PlayerMover;
class AimSights;
class WeaponBob;
class RigAnimations;
class PlayerModel;
class PlayerAvatar;
class WeaponRack;
struct WeaponCatalog;

struct PlayerRig {
  engine::GameObject* root = nullptr;         // "Player"
  engine::GameObject* body = nullptr;         // "FpsPlayer", tag "Player"
  engine::GameObject* camera_parent = nullptr;
  engine::GameObject* main_camera = nullptr;  // tag "MainCamera"
  engine::GameObject* weapons = nullptr;      // tag "gun"
  engine::GameObject* lean_point = nullptr;
  engine::GameObject* death_replay_camera = nullptr;
  engine::GameObject* death_cam_start = nullptr;
  engine::GameObject* model = nullptr;
  InputMap* input_map = nullptr;
  LookInput* look = nullptr;
  PlayerMover* mover = nullptr;
  AimSights* sights = nullptr;
  WeaponBob* bob = nullptr;
  RigAnimations* animations = nullptr;
  PlayerModel* player_model = nullptr;
  PlayerAvatar* avatar = nullptr;
  WeaponRack* rack = nullptr;
};

struct PlayerRigOptions {
  engine::Vec3 position{0.0f};  // the root's position (feet on the ground below the body)
  float yaw = 0;                // degrees
  const WeaponCatalog* catalog = nullptr;  // the default catalogue when null
};

// Inside a World::Batch when built as part of a scene.
PlayerRig build_player_rig(engine::World& world, const PlayerRigOptions& options = {});

}  // namespace fps
