#pragma once
// A thrown hand grenade: a small rigid ball that bounces about until its fuse burns
// down, then explodes through the scene's impact effects (damage falling off with
// distance) and removes itself.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace fps {

class PlayerAvatar;

class Grenade : public engine::Behaviour {
 public:
  float fuse = 2.5f;   // seconds from the throw
  float radius = 7;    // blast radius
  float damage = 150;  // at the centre
  bool exploded = false;

  // Throws one from `position` with `velocity`; the thrower's colliders (the player's
  // capsule and lean point) are ignored so the grenade leaves the hand cleanly.
  static Grenade& spawn(engine::World& world, const engine::Vec3& position, const engine::Vec3& velocity,
                        PlayerAvatar* thrower = nullptr);

  void explode();

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<Grenade>& r);

 private:
  double thrown_at_ = 0;
};

}  // namespace fps
