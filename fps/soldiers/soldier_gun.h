#pragma once
// A soldier's rifle. The brain's shot sequence calls fire_one_shot(), which fires at the
// brain's target: the chance to hit falls with distance; a hit damages the player or the
// target soldier. The sequence reads and writes the shooting, reloading and done flags,
// the shot start time and the fire rate.
#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::audio {
class AudioSource;
}

namespace fps {

class SoldierBrain;

class SoldierGun : public engine::Behaviour {
 public:
  engine::Ref<SoldierBrain> brain;
  engine::ObjectRef muzzle;
  engine::Ref<engine::audio::AudioSource> audio;
  engine::audio::ClipPtr fire_sound;
  engine::audio::ClipPtr reload_sound;

  float damage = 8;
  float fire_rate = 0.6f;     // seconds a shot keeps the gun busy
  int bullets_per_clip = 30;
  int bullets_left = 30;
  float reload_time = 2.0f;
  // Hit chance: near_hit_chance up to near_distance, falling linearly to far_hit_chance
  // at far_distance and beyond.
  float near_hit_chance = 0.85f;
  float near_distance = 5;
  float far_hit_chance = 0.15f;
  float far_distance = 60;

  // State the shot sequence reads and writes.
  bool shooting = false;
  bool reloading = false;
  bool done = true;
  float shot_start_time = -10;

  // Chance to hit at a distance.
  float hit_chance(float distance) const;
  // Fires one shot at the brain's target now. True when the shot hit.
  bool fire_one_shot();

  void start() override;  // takes the soldier's brain when none was given
  void update() override;

  static void reflect(engine::Reflect<SoldierGun>& r);

 private:
  // The brain of this soldier when none was given (the body is built before its brain).
  SoldierBrain* resolve_brain();
  void start_reload();
  engine::Vec3 muzzle_position() const;
  // Where a missed bullet ends: beside the target, stopped by the first solid surface.
  engine::Vec3 miss_point(const engine::Vec3& from, const engine::Vec3& aim, bool& struck, bool& terrain) const;
  void hit_target(SoldierBrain& brain, engine::GameObject& target);

  float reload_end_ = 0;
};

}  // namespace fps
