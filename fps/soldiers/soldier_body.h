#pragma once
// Builds everything of a soldier except its brain: the "Flesh" tag, the low-poly model and
// its pose, hit boxes that follow the pose, health, rifle with muzzle and sound,
// navigation agent and the animator the brain drives. The game adds its brain (derived
// from SoldierBrain) to the root and, when it wants a death cry, its DeathSound
// behaviour to the "DeathSound" child.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "fps/soldiers/soldier_model.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::anim {
class Animator;
class AnimatorController;
}  // namespace engine::anim
namespace engine::nav {
class NavAgent;
}

namespace fps {

class SoldierHealth;
class SoldierGun;
class SoldierPose;
class HitLocation;

struct SoldierBodyOptions {
  SoldierLook look;
  float hit_points = 100;
  bool companion = false;
  bool sniper = false;
  float remove_after = 8;
  // The rifle (see SoldierGun).
  float damage = 8;
  float fire_rate = 0.6f;
  int bullets_per_clip = 30;
  float reload_time = 2.0f;
  float near_hit_chance = 0.85f;
  float near_distance = 5;
  float far_hit_chance = 0.15f;
  float far_distance = 60;
  engine::audio::ClipPtr fire_sound;
  engine::audio::ClipPtr reload_sound;
};

struct SoldierBody {
  engine::GameObject* root = nullptr;
  engine::GameObject* model = nullptr;             // "SoldierModel", the pose's root
  engine::GameObject* muzzle = nullptr;            // on the rifle; moves with the pose
  engine::GameObject* death_sound_slot = nullptr;  // "DeathSound": an audio source for the game's death cry
  engine::GameObject* head_box = nullptr;
  engine::GameObject* torso_box = nullptr;
  SoldierHealth* health = nullptr;
  SoldierGun* gun = nullptr;
  engine::audio::AudioSource* gun_audio = nullptr;  // on the muzzle
  engine::nav::NavAgent* agent = nullptr;
  engine::anim::Animator* animator = nullptr;  // on the root, with soldier_animator_controller()
  SoldierPose* pose = nullptr;
  int hit_box_count = 0;
  float eye_height = 1.66f;  // eyes above the feet (the root); the brain's eyeHeight
};

// The soldier's state machine, shared by every soldier: int "AnimState" switches idle,
// walk, run and shoot (0 to 3); the trigger "Attack" plays the short "fire" state, which
// then returns to the state "AnimState" names.
std::shared_ptr<const engine::anim::AnimatorController> soldier_animator_controller();

// `root` is the soldier: its feet at the root's origin, facing its +z.
SoldierBody build_soldier_body(engine::GameObject& root, const SoldierBodyOptions& options = {});

}  // namespace fps
