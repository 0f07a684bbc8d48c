#pragma once
// A hit box of a soldier's body (on a collider object under the soldier): which part it
// is, and the damage factor a bullet there gets. The head reports head shots.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace fps {

class SoldierHealth;

enum class BodyPart { Head, Torso, Limb };

class HitLocation : public engine::Behaviour {
 public:
  engine::Ref<SoldierHealth> health;
  BodyPart part = BodyPart::Torso;

  static void reflect(engine::Reflect<HitLocation>& r);
};

}  // namespace fps
