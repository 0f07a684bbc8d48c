#pragma once
// The player character: hit points, lives, damage, healing and death, the zoomed state,
// the use action, and the hook slots through which the game hears about the player.
// Sits on the player body next to the walker, the sights and the input map.
//
// The profile is read once, at awake: "PlayerArmour" (hit points and their maximum),
// "armour_equipped" (1: the store's armour is on, adding kBoughtArmourHitPoints to them),
// "PlayerLives" and "Game Type". None is ever written here. The restart routine does not
// read the lives again: the game counts them down across respawns.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::audio {
class AudioSource;
}

namespace fps {

class InputMap;
class PlayerMover;
class WeaponRack;
class LookInput;

inline constexpr const char* kArmourKey = "PlayerArmour";
inline constexpr const char* kArmourEquippedKey = "armour_equipped";
inline constexpr float kBoughtArmourHitPoints = 50;
inline constexpr const char* kLivesKey = "PlayerLives";
inline constexpr const char* kGameTypeKey = "Game Type";

class PlayerAvatar : public engine::Behaviour {
 public:
  engine::Ref<InputMap> input_map;
  engine::Ref<PlayerMover> mover;
  engine::Ref<WeaponRack> weapon_rack;
  engine::Ref<LookInput> look_input;
  engine::Ref<engine::audio::AudioSource> audio;  // pain, death and heal sounds

  engine::ObjectRef weapon_holder;       // "weaponObj": carries the weapon rack and the sway
  engine::ObjectRef camera_object;       // the main camera of the rig, with the camera controller
  engine::ObjectRef death_replay_camera; // shown while the death replay runs (inactive otherwise)
  engine::ObjectRef death_cam_start;     // where the replay camera starts
  engine::ObjectRef crosshair;           // the crosshair's interface object

  // Hit points: read from "PlayerArmour" (default 100) at awake, plus the bought armour's
  // when "armour_equipped" is 1; maximum the same.
  float hit_points = 100;
  float maximum_hit_points = 100;
  // Lives: read from "PlayerLives" (default 1) at awake; the game decrements it.
  int lives = 1;
  int game_type = 0;  // "Game Type" (default 0); kept for the game, not used here

  bool zoomed = false;        // the sights are up (written by the sights)
  bool dead = false;
  bool detach_from_root = false;  // our rig keeps the body under its root
  engine::Color pain_color{0.8f, 0.0f, 0.0f, 0.6f};  // alpha = the blood overlay's opacity
  float use_range = 3.0f;

  engine::audio::ClipPtr pain_sound;
  engine::audio::ClipPtr death_sound;
  engine::audio::ClipPtr heal_sound;

  // Hooks into the game; each may be empty.
  std::function<void()> on_died;                       // after movement stopped and the death sound
  std::function<void(engine::Color, float)> on_pain;   // each hit: colour and overlay opacity
  std::function<void(engine::Vec3)> on_hit_from;       // a hit that took health, from a known point
  std::function<bool()> damage_allowed;                // false: the hit is ignored
  std::function<void()> on_head_shot;                  // a head shot by the player's gun
  std::function<void()> on_first_scope;                // the sights first raised in this scene

  // Damage from any source; ignored when dead, when damage_allowed says no, and for
  // amounts that are not a positive number.
  void apply_damage(float amount);
  // The same, from a shooter or a blast at `from` (world space): on_hit_from hears where a
  // hit that took health came from.
  void apply_damage_from(float amount, engine::Vec3 from);
  // Heals up to the maximum, with the heal sound; a food or drink heal (false by default)
  // plays none, as we have no sound of eating. Nothing happens to the dead.
  void heal(float amount, bool food_or_drink = false);
  // The restart routine: hides the replay camera and runs the start-up initialisation
  // again (hit points to the maximum, alive, movement allowed, view reset).
  void restart();
  // Fires the current gun once as if the trigger were pulled this frame (auto-fire);
  // never a grenade, never when dead.
  void fire_weapon();
  // Reports a head shot (the player's gun calls this).
  void report_head_shot();
  // Called by the sights when they rise; the hook runs the first time only.
  void report_scope_raised();
  // The use action: the soldier in front of the view (within use_range, against world
  // geometry and soldier hit boxes) is commanded. True when one was.
  bool use();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<PlayerAvatar>& r);

 private:
  void initialise();
  void die();
  void play(const engine::audio::ClipPtr& clip);
  void heal_by_message(float amount) { heal(amount, false); }
  bool scope_reported_ = false;
};

}  // namespace fps
