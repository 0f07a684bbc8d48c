#pragma once
// One weapon of the player's rack: clip and reserve, fire rate, spread, recoil, damage by
// hit location, weight, ready time, scope. Firing casts rays from the main camera through
// the screen centre (with spread); hits damage soldiers through their hit locations,
// push rigid bodies and leave impact effects. A grenade is thrown as a projectile that
// explodes; a knife hits at arm's length.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::physics {
struct RaycastHit;
}
namespace engine::render {
class Camera;
}

namespace fps {

class WeaponRack;
class ImpactEffects;

enum class GunKind { Pistol, AssaultRifle, Shotgun, SniperRifle, MachineGun, Grenade, Knife };
const char* gun_kind_name(GunKind kind);

class GunUnit : public engine::Behaviour {
 public:
  engine::Ref<WeaponRack> rack;
  engine::ObjectRef view_model;  // the visible first-person gun (child of this object)
  engine::ObjectRef muzzle;      // where the flash and tracers start

  std::string display_name = "Pistol";
  GunKind kind = GunKind::Pistol;
  int weapon_number = 0;  // slot of this gun in the rack

  // Ammunition.
  int bullets_per_clip = 12;   // rounds per clip
  int bullets_to_reload = 12;  // rounds a full reload puts in
  int bullets_left = 12;       // rounds left in the clip
  int ammo = 60;               // spare rounds
  int max_ammo = 240;
  float reload_time = 1.4f;

  // Firing.
  bool automatic = false;   // keeps firing while the trigger is held
  float fire_rate = 0.25f;  // seconds between shots
  int projectile_count = 1; // pellets per shot (shotgun)
  float spread = 0.8f;      // degrees of random deviation hip-fired
  float zoom_spread = 0.1f; // degrees with the sights up
  float range = 500;
  float damage = 20;
  float head_multiplier = 2.5f;
  float limb_multiplier = 0.7f;
  float force = 3;          // push on rigid bodies per hit
  // Grenade only: blast radius, throw speed and fuse.
  float blast_radius = 7;
  float throw_speed = 16;
  float fuse_time = 2.5f;
  float recoil = 1.0f;      // degrees of view kick per shot
  bool silent = false;      // soldiers do not hear it

  // Handling.
  float weight = 10;        // percentage taken off the walking speed
  float ready_time = 0.5f;  // seconds from selection until it can fire
  float melee_swing_delay = 0;  // knife swing time; 0 for guns

  // Sights.
  float zoom_fov = 45;      // field of view with the sights up
  bool has_scope = false;   // the sniper's scope: the zoom dial sets its field of view
  float scope_fov_min = 8;  // fully zoomed (dial at 100)
  float scope_fov_max = 30; // dial at 0
  bool zoom_in_third_person_as_first = false;  // raising the sights leaves third person
  engine::Vec3 hip_position{0.0f};   // view-model offset from the eye at the hip
  engine::Vec3 aim_position{0.0f};   // and with the sights up

  // State read by the soldiers' hearing and the camera.
  float fire_start_time = -10;  // game time the current burst of fire started
  float release_timer = -10;    // game time the trigger was last released after firing
  float last_shot_time = -10;
  bool reloading = false;
  bool firing = false;          // the trigger is held and the gun fired this burst

  engine::audio::ClipPtr fire_sound;
  engine::audio::ClipPtr reload_sound;
  engine::audio::ClipPtr empty_sound;

  // Scope dial value 0..100 (values outside are clamped).
  void set_scope_zoom(float value_0_to_100);
  float scope_zoom() const { return scope_zoom_; }
  // Field of view for the sights now (the scope's follows the dial).
  float sight_fov() const;

  // One pull of the trigger this frame; false when it could not fire (rate, clip, ready).
  bool fire();
  void trigger_released();
  void reload();
  bool can_fire() const;
  bool is_grenade() const { return kind == GunKind::Grenade; }
  bool is_melee() const { return kind == GunKind::Knife; }
  // Ready after the rack's last selection plus ready_time.
  bool ready() const;
  // Drops a reload, a knife swing and the trigger state in progress (selection, respawn).
  void reset_state();

  void awake() override;
  void update() override;
  void on_disable() override;

  static void reflect(engine::Reflect<GunUnit>& r);

 private:
  void shoot_rays();
  void throw_grenade();
  void swing_knife();
  void knife_strike();
  // Damage, impact and push of one bullet or blade hit; true when it was a head shot.
  bool apply_hit(const engine::physics::RaycastHit& hit, const engine::Vec3& direction);
  void begin_burst(float now);
  void kick();
  void play(const engine::audio::ClipPtr& clip, float volume = 1.0f);
  void empty_click(float now);
  float now() const;
  bool zoomed() const;
  engine::render::Camera* aim_camera() const;
  ImpactEffects* effects();

  float scope_zoom_ = 0;
  float reload_end_ = 0;
  float swing_due_ = 0;
  bool swing_pending_ = false;
  float last_click_time_ = -10;
  uint64_t last_pull_frame_ = 0;
  engine::Ref<engine::audio::AudioSource> audio_;
  engine::Ref<ImpactEffects> effects_;
};

}  // namespace fps
