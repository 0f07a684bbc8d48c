#pragma once
// A soldier's hit points, its reaction to hits (turning on the attacker), invulnerable
// blinking after a respawn, and its death: a ragdoll-like fall that stops and disables
// the brain, animator, gun and navigation agent, the death sound, the game's hooks, and
// removal of the body some seconds later.
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "fps/soldiers/soldier_brain.h"  // DamageSource::from needs the complete brain

namespace engine::render {
class Material;
class MeshRenderer;
}

namespace fps {

class SoldierGun;
class PlayerAvatar;

// Who dealt a hit.
struct DamageSource {
  enum class Kind { Player, Soldier, AirStrike, Explosion, World };
  Kind kind = Kind::World;
  engine::Ref<SoldierBrain> soldier;  // for Kind::Soldier
  static DamageSource player() { return {Kind::Player, {}}; }
  static DamageSource from(SoldierBrain& s) { return {Kind::Soldier, engine::Ref<SoldierBrain>(s)}; }
};

class SoldierHealth : public engine::Behaviour {
 public:
  engine::Ref<SoldierBrain> brain;
  engine::Ref<SoldierGun> gun;
  engine::ObjectRef model;  // the visible body that falls at death

  float hit_points = 100;
  float initial_hit_points = 100;  // set from hit_points at awake
  bool may_take_damage = true;
  bool blink = false;              // invulnerable and blinking; ends after blink_frames
  int blink_frames = 300;
  bool is_companion = false;       // on the player's side: the crosshair stays white
  bool dead = false;
  float remove_after = 8;          // seconds a body stays after death

  // The two materials alternated while blinking, and the renderers that show them.
  std::shared_ptr<engine::render::Material> blink_material_a;
  std::shared_ptr<engine::render::Material> blink_material_b;
  std::vector<engine::Ref<engine::render::MeshRenderer>> renderers;

  // Hooks into the game; each may be empty.
  std::function<void(bool is_sniper)> on_died;        // an enemy's death (not a companion)
  std::function<void()> on_companion_died;            // a companion's death
  std::function<void(engine::Vec3)> on_air_strike_kill;  // killed by the air strike, at this position
  std::function<void()> on_killed_by_player;          // the player's own kill
  bool is_sniper = false;                              // passed to on_died

  // A hit. Returns true when this hit killed the soldier.
  bool apply_damage(float amount, const DamageSource& source);
  // The air strike's kill: dies as a ragdoll whatever its hit points.
  void kill_by_air_strike();
  // Starts blinking invulnerable for blink_frames frames.
  void start_blink();

  void awake() override;
  // Takes the brain and gun of its object when they were not given (the game adds the
  // brain after the body), so `brain` is set for readers from the first frame on.
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<SoldierHealth>& r);

 private:
  void react_to_hit(const DamageSource& source);
  void die(const DamageSource& source);
  // The brain of this soldier when none was given (the body is built before its brain).
  SoldierBrain* resolve_brain();
  // The player's body and his capsule's height, through the roster when there is one.
  engine::GameObject* player_body(float& capsule_height) const;
  // World yaw, in degrees, pointing away from whoever dealt the killing hit.
  float fall_yaw(const DamageSource& source) const;
  void begin_blink();
  void end_blink();

  int blink_counter_ = 0;
  bool blink_running_ = false;  // originals saved, blink materials shown
  std::vector<std::shared_ptr<engine::render::Material>> original_materials_;
};

}  // namespace fps
