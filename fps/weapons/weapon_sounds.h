#pragma once
// Generated sounds of the weapons: a shot (or swing, or throw) per gun kind, its reload
// and empty click, the explosion and the bullet impact. Made once per program and added
// to the clip library under their names, so scene data and the console can name them.
#include "engine/audio/audio_clip.h"
#include "fps/weapons/gun_unit.h"

namespace fps {

struct GunSounds {
  engine::audio::ClipPtr fire;
  engine::audio::ClipPtr reload;
  engine::audio::ClipPtr empty;
};

const GunSounds& gun_sounds(GunKind kind);
engine::audio::ClipPtr explosion_clip();
engine::audio::ClipPtr impact_clip();

}  // namespace fps
