#pragma once
// The pictures of the weapon effects, drawn in code once per program: a soft glow, the
// star of a muzzle flash, a puff of smoke or dust, licks of flame and a bullet hole.
// White where they take the effect's colour; their alpha carries the shape.
#include "engine/texture.h"

namespace fps {

enum class EffectPicture { Glow, MuzzleStar, Puff, Flame, BulletHole, Count };

const engine::SpritePtr& effect_picture(EffectPicture which);

}  // namespace fps
