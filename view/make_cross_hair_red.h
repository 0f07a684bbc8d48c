#pragma once
// The crosshair: red while the screen centre points at an enemy soldier, white otherwise
// (team-mates included). While auto-shoot is allowed it also fires the player's gun at
// the enemy every frame, unless the gun in hand is a grenade. Sits on the player body
// next to the avatar.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Image;
}
namespace engine::physics {
class PhysicsWorld;
}
namespace fps {
class PlayerAvatar;
}

class MakeCrossHairRed : public engine::Behaviour {
 public:
  float range = 50000;
  engine::Ref<engine::ui::Image> _CrossHairImage;
  float screen_width_mid = 0;   // whole pixels
  float screen_height_mid = 0;
  bool IsAutoShootAllowed = false;  // written by the HUD

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<MakeCrossHairRed>& r);

 private:
  // True when the screen centre is on an enemy soldier.
  bool on_enemy();

  engine::Ref<fps::PlayerAvatar> avatar_;
  engine::physics::PhysicsWorld* physics_ = nullptr;
};
