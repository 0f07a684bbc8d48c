#pragma once
// The autoplay's player. Between frames it writes the player's input map (scripted
// mode) and look: it presses the start button, picks the nearest living enemy, walks
// toward him along the navigation mesh until he is in sight and in range, turns onto
// him and fires, reloads, switches weapon when a gun runs dry and, with every round
// spent, closes in with the knife.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine
namespace engine::nav {
class NavWorld;
}
namespace engine::physics {
class PhysicsWorld;
}
namespace fps {
class InputMap;
class LookInput;
class PlayerAvatar;
class WeaponRack;
}  // namespace fps
class AI;

namespace autoplay {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::World& world);

  // Called before every frame.
  void think();

  bool started() const { return started_; }
  int deaths() const { return deaths_; }

  // Tuning.
  float start_delay = 0.5f;       // seconds of frames before pressing start (reading the panel)
  float engage_range = 40;        // fires from within this distance when the enemy is in sight
  float elevated_range = 60;      // the same, for an enemy up on a roof or a tower
  float replan_interval = 2;      // seconds between fresh paths to the same enemy
  float view_patience = 25;       // seconds to reach a view point of an enemy up on a post
  float sights_distance = 15;     // raises the sights for enemies further than this
  float knife_reach = 1.9f;       // with only the knife left it closes in to this distance
  float turn_speed = 300;         // degrees per second
  float aim_tolerance = 1.5f;     // degrees off the aim point at which it fires
  float retarget_interval = 0.5f; // seconds between choices of target and paths

 private:
  bool attach();
  void release();
  AI* choose_target(const engine::Vec3& feet, const engine::Vec3& eye);
  // A path toward the enemy, or for one up on a post toward a ground point with a view of him.
  void plan_path(const engine::Vec3& feet, float eye_height, const engine::GameObject& enemy, float now);
  engine::Vec3 aim_point(const engine::Vec3& enemy_feet, const engine::Vec3& feet) const;
  float range_to(const engine::Vec3& enemy_feet, const engine::Vec3& feet) const;
  bool in_sight(const engine::Vec3& eye, const engine::Vec3& aim, const engine::GameObject& target) const;
  // Turns toward `point` by at most this frame's turn; returns the angle left, degrees.
  float turn_toward(const engine::Vec3& eye, const engine::Vec3& point, float dt);
  void walk_toward(const engine::Vec3& feet, const engine::Vec3& goal, float dt, float now);
  void handle_ammunition();
  bool has_rounds() const;  // some gun still has a round in its clip or in reserve

  engine::World& world_;
  engine::nav::NavWorld* nav_ = nullptr;
  engine::physics::PhysicsWorld* physics_ = nullptr;
  engine::ObjectRef start_button_;
  engine::Ref<fps::PlayerAvatar> avatar_;
  engine::Ref<fps::InputMap> input_;
  engine::Ref<fps::LookInput> look_;
  engine::Ref<fps::WeaponRack> rack_;
  engine::ObjectRef camera_;
  engine::Ref<AI> target_;

  bool started_ = false;
  bool was_dead_ = false;
  int deaths_ = 0;
  double waited_ = 0;
  float next_choice_ = 0;
  std::vector<engine::Vec3> path_;
  size_t corner_ = 0;
  engine::Vec3 goal_{0.0f};
  float next_plan_ = 0;
  std::vector<engine::Vec3> tried_;  // view points reached, or not reachable, without a view of the enemy
  engine::Vec3 view_point_{0.0f};    // the view point chosen (the goal is as near as the mesh goes)
  float goal_since_ = 0;             // game time the current view point was first chosen
  engine::Vec3 last_progress_pos_{0.0f};
  float last_progress_time_ = 0;
  float unstick_until_ = 0;
  float unstick_side_ = 1;
};

}  // namespace autoplay
