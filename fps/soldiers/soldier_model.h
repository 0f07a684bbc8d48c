#pragma once
// The low-poly soldier: rounded boxes, capsules and spheres for hips, torso, head, arms, legs and
// a rifle, coloured by uniform, with the joints a SoldierPose animates. Used for enemy
// soldiers, companions and the player's third-person body.
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace fps {

class SoldierPose;

struct SoldierLook {
  engine::Color uniform{0.33f, 0.38f, 0.24f, 1};  // olive
  engine::Color trim{0.2f, 0.22f, 0.16f, 1};      // boots, belt, helmet
  engine::Color skin{0.78f, 0.6f, 0.46f, 1};
  float height = 1.8f;  // feet at the model root, head top at this height
};

// Builds the model under `parent` (feet at the parent's origin, facing +z) and returns the
// pose component on the model root, its joints set.
SoldierPose& build_soldier_model(engine::GameObject& parent, const SoldierLook& look);

}  // namespace fps
