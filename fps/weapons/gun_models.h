#pragma once
// Low-poly first-person view models: a pair of hands holding each kind of gun, the
// grenade and the knife, built from boxes and cylinders on the view-model layer.
#include "fps/weapons/gun_unit.h"

namespace engine {
class GameObject;
}

namespace fps {

// Builds the view model of `kind` under `parent` and returns its root; the muzzle point
// is a child named "Muzzle".
engine::GameObject& build_gun_model(engine::GameObject& parent, GunKind kind);

}  // namespace fps
