/*
 * Turns the state of the world into one frame of player input. think() drives everything: it binds
 * to the player once he exists, gets past the start button, then picks a target and either aims
 * and fires or walks, and deals with ammunition last. Planning and walking share the path, its
 * current corner and the goal, while the choice and plan timers limit how often the costly
 * searches run; walking resets both timers when it gets stuck. An enemy at least kElevated higher
 * changes the aim height, the range and the route together, so those tests have to use the same
 * limit.
 */
#include "autoplay/scripted_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ai/ai.h"
#include "engine/game_object.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "mission/game_manager.h"

namespace autoplay {
namespace {

using engine::Vec3;

// Centre of a standing soldier's chest above his feet.
constexpr float kChestHeight = 1.25f;
// The body's capsule centre above the feet (the rig's body sits this high on its root).
constexpr float kBodyHeight = 1.355f;
// Aim height for an enemy at least kElevated above the player; see aim_point().
constexpr float kHeadHeight = 1.6f;
// A soldier this far above the player stands on a roof or a tower.
constexpr float kElevated = 2.5f;

// Brings an angle into [-180, 180). fmod keeps the sign of its input, so a negative remainder is
// lifted by 360: 190 gives 10 and then -170, while -190 gives -10, 350 and then 170.
float wrap_degrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

// Yaw 0 looks along +z and yaw 90 along +x, hence x before z in atan2.
float yaw_to(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

// Turns the short way round: from 350 to 10 the difference of -340 wraps to 20, so the angle goes
// up. Within one step it returns `to` itself, so it never overshoots; otherwise the result is left
// unwrapped and may pass 360.
float step_angle(float from, float to, float max_step) {
  float delta = wrap_degrees(to - from);
  if (std::fabs(delta) <= max_step) return to;
  return from + (delta > 0 ? max_step : -max_step);
}

fps::SoldierHealth* health_of(const AI& ai) { return ai.game_object().get<fps::SoldierHealth>(); }

// Faction 1 is the player's own side. A brain without a SoldierHealth does not count as alive, so
// it is never chosen.
bool alive_enemy(const AI& ai) {
  if (ai.factionNum == 1 || !ai.enabled()) return false;
  fps::SoldierHealth* h = health_of(ai);
  return h && !h->dead && !h->is_companion;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::World& world) : world_(world) { path_.reserve(64); }

// Tried again on each frame until a GameManager has its MyPlayer; nothing is stored before that,
// so a failed try leaves no half-bound state.
bool ScriptedPlayer::attach() {
  if (avatar_) return true;
  GameManager* manager = world_.find_first<GameManager>(true);
  if (!manager || !manager->MyPlayer) return false;
  avatar_ = manager->MyPlayer;
  fps::PlayerAvatar& a = *avatar_;
  input_ = a.input_map;
  look_ = a.look_input;
  rack_ = a.weapon_rack;
  camera_ = a.camera_object;
  nav_ = &world_.service<engine::nav::NavWorld>();
  physics_ = &world_.service<engine::physics::PhysicsWorld>();
  if (input_) input_->scripted = true;
  start_button_ = world_.find("StartButton");
  return true;
}

// think() calls this on frames where it will not steer, so that a key held on the frame before
// does not stay down while the player is dead, paused or without a target.
void ScriptedPlayer::release() {
  if (!input_) return;
  fps::InputMap& in = *input_;
  in.move_x = in.move_y = 0;
  in.fire_held = in.fire_pressed = false;
  in.zoom_held = false;
  in.sprint_held = false;
}

void ScriptedPlayer::think() {
  if (!attach()) return;
  const engine::Time& t = world_.time();
  const float now = static_cast<float>(t.time);

  if (!started_) {
    // Counts calls at 1/60 s each instead of reading the game clock, so the delay runs out even if
    // game time stands still: 0.5 s is about 30 calls.
    waited_ += 1.0 / 60.0;
    if (waited_ < start_delay) return;
    // Only a press that succeeds sets started_; otherwise the next frame tries again.
    if (auto* go = start_button_.get())
      if (auto* button = go->get<engine::ui::Button>(); button && button->press()) started_ = true;
    return;
  }

  fps::PlayerAvatar* avatar = avatar_.get();
  if (!avatar) return;
  // Counts the change from alive to dead, not the frames spent dead. It has to come before the
  // early return below, which a dead player takes.
  if (avatar->dead != was_dead_) {
    if (avatar->dead) ++deaths_;
    was_dead_ = avatar->dead;
  }
  fps::InputMap* in = input_.get();
  engine::GameObject* cam = camera_.get();
  if (!in || !cam || avatar->dead || !avatar->game_object().active_in_hierarchy() || t.time_scale <= 0) {
    release();
    return;
  }

  const float dt = t.delta_time > 0 ? t.delta_time : 1.0f / 60.0f;
  const Vec3 body = avatar->game_object().transform().position();
  const Vec3 feet = body - Vec3(0, kBodyHeight, 0);
  const Vec3 eye = cam->transform().position();

  AI* target = target_.get();
  // A lost or dead target is replaced at once, a living one is reconsidered every
  // retarget_interval. The path is renewed only for a new target or once next_plan_ has passed:
  // with 0.5 s and 2 s, at about every fourth choice.
  if (!target || !alive_enemy(*target) || now >= next_choice_) {
    AI* chosen = choose_target(feet, eye);
    next_choice_ = now + retarget_interval;
    if (chosen != target || now >= next_plan_) {
      // The points tried belong to the old enemy's post and say nothing about the new one's.
      if (chosen != target) tried_.clear();
      target = chosen;
      target_ = engine::Ref<AI>(target);
      if (target) plan_path(feet, eye.y - feet.y, target->game_object(), now);
    }
  }
  if (!target) {
    release();
    return;
  }

  const Vec3 enemy_feet = target->game_object().transform().position();
  const Vec3 aim = aim_point(enemy_feet, feet);
  const float distance = glm::length(aim - eye);
  fps::GunUnit* held = rack_ ? rack_->current() : nullptr;
  const bool knife = held && held->kind == fps::GunKind::Knife;
  const bool visible =
      distance <= (knife ? knife_reach : range_to(enemy_feet, feet)) && in_sight(eye, aim, target->game_object());

  in->fire_pressed = false;
  in->fire_held = false;
  in->zoom_held = visible && !knife && distance > sights_distance;
  if (visible) {
    in->move_x = in->move_y = 0;
    in->sprint_held = false;
    // Turns first and then judges the angle that is left, so a shot can go out on the same frame
    // the aim arrives. The knife accepts 5 degrees; a gun also needs a round in the clip.
    const float off = turn_toward(eye, aim, dt);
    if (off <= (knife ? 5.0f : aim_tolerance) && held && (knife || held->bullets_left > 0)) {
      in->fire_held = true;
      in->fire_pressed = true;
    }
    // Standing still to shoot is not being stuck. Without this, the first step after a long
    // exchange of fire would set off the side-step in walk_toward().
    last_progress_pos_ = feet;
    last_progress_time_ = now;
  } else {
    const Vec3 to_goal(goal_.x - feet.x, 0, goal_.z - feet.z);
    // Here and still no sight of him, or no nearer after a long while (the mesh reaches a
    // spot the body cannot): another view point.
    if (enemy_feet.y - feet.y >= kElevated && (glm::length(to_goal) < 1.5f || now - goal_since_ > view_patience)) {
      // Stores view_point_ and not goal_, because plan_path() compares tried points with the spots
      // it samples, and goal_ may have moved to where the path ends.
      tried_.push_back(view_point_);
      plan_path(feet, eye.y - feet.y, target->game_object(), now);
    }
    walk_toward(feet, goal_, dt, now);
  }
  handle_ammunition();
}

AI* ScriptedPlayer::choose_target(const Vec3& feet, const Vec3& eye) {
  // An enemy in sight first, then the nearest on the ground, then anyone (a sniper up
  // on a roof is reached by walking out to where he can be seen).
  AI* seen = nullptr;
  AI* ground = nullptr;
  AI* any = nullptr;
  float seen_d = std::numeric_limits<float>::infinity(), ground_d = seen_d, any_d = seen_d;
  for (AI* ai : world_.find_all<AI>()) {
    if (!alive_enemy(*ai)) continue;
    const Vec3 at = ai->game_object().transform().position();
    const float d = glm::length(at - feet);
    if (d < any_d) {
      any_d = d;
      any = ai;
    }
    // An enemy far below fails this test too and is left to `any`.
    if (std::fabs(at.y - feet.y) < kElevated && d < ground_d) {
      ground_d = d;
      ground = ai;
    }
    const Vec3 aim = aim_point(at, feet);
    // The cheap distance tests come first, so a ray is cast only for an enemy nearer than the best
    // one seen so far.
    if (d < seen_d && glm::length(aim - eye) <= range_to(at, feet) && in_sight(eye, aim, ai->game_object())) {
      seen_d = d;
      seen = ai;
    }
  }
  return seen ? seen : ground ? ground : any;
}

// goal_ is set even when no path is found. path_ is then empty and walk_toward() heads straight
// for the goal.
void ScriptedPlayer::plan_path(const Vec3& feet, float eye_height, const engine::GameObject& enemy, float now) {
  path_.clear();
  corner_ = 0;
  next_plan_ = now + replan_interval;
  const Vec3 at = enemy.transform().position();
  Vec3 goal = at;
  if (at.y - feet.y >= kElevated) {
    // Up on a roof or a tower: the nearest ground point around his post from which he can
    // be seen, leaving out the points already tried.
    const Vec3 aim = aim_point(at, feet);
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    // Tries twelve directions, 30 degrees apart, on each ring, and stops at the first ring with a
    // usable point, taking the one there nearest the player. A wider ring is searched only when
    // the narrower ones gave nothing.
    for (float ring : {14.0f, 22.0f, 30.0f, 40.0f, 50.0f}) {
      for (int k = 0; k < 12; ++k) {
        const float a = glm::radians(30.0f * static_cast<float>(k));
        engine::nav::NavHit hit;
        if (!nav_->sample_position(Vec3(at.x + ring * std::sin(a), feet.y, at.z + ring * std::cos(a)), 3.0f, hit)) continue;
        bool near_tried = false;
        // On the 14 m ring neighbouring samples lie about 7.2 m apart, so a tried point normally
        // rules out itself and not the ones beside it.
        for (const Vec3& t : tried_) near_tried = near_tried || glm::length(t - hit.position) < 4.0f;
        if (near_tried) continue;
        // Where the player's eye would be if he stood at that point.
        const Vec3 eye = hit.position + Vec3(0, eye_height, 0);
        if (glm::length(aim - eye) > range_to(at, feet) || !in_sight(eye, aim, enemy)) continue;
        const float d = glm::length(hit.position - feet);
        if (d < best) {
          best = d;
          goal = hit.position;
          found = true;
        }
      }
      if (found) break;
    }
    if (!found) tried_.clear();  // every view tried: go round again
  }
  // Has to run before view_point_ is overwritten. A fresh plan to nearly the same spot keeps the
  // old time, so view_patience measures the whole walk and not just the time since the last plan.
  if (glm::length(goal - view_point_) > 4.0f) goal_since_ = now;
  view_point_ = goal;
  engine::nav::NavPath path;
  if (nav_->calculate_path(feet, goal, path) && path.status != engine::nav::PathStatus::Invalid &&
      !path.corners.empty()) {
    path_ = path.corners;
    // Corner 0 is where the path starts, so walking begins with the next one if there is one.
    corner_ = path_.size() > 1 ? 1 : 0;
    goal = path_.back();  // as near as the mesh goes
  }
  goal_ = goal;
}

Vec3 ScriptedPlayer::aim_point(const Vec3& enemy_feet, const Vec3& feet) const {
  // From below, the chest hides behind the edge he stands on: the head shows first.
  const bool above = enemy_feet.y - feet.y >= kElevated;
  return enemy_feet + Vec3(0, above ? kHeadHeight : kChestHeight, 0);
}

float ScriptedPlayer::range_to(const Vec3& enemy_feet, const Vec3& feet) const {
  return enemy_feet.y - feet.y >= kElevated ? elevated_range : engage_range;
}

// A clear line counts as sight, and so does a hit on the target or on anything below him in the
// hierarchy, found by climbing the parents. Another soldier in between blocks the view.
bool ScriptedPlayer::in_sight(const Vec3& eye, const Vec3& aim, const engine::GameObject& target) const {
  engine::physics::RaycastHit hit;
  if (!physics_->linecast(eye, aim, &hit, fps::kBulletMask)) return true;
  for (const engine::GameObject* o = hit.object; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

// At 300 degrees per second and 1/60 s a frame turns at most 5 degrees, so a quarter turn takes 18
// frames. Without a look component it returns 180, too far off for any shot.
float ScriptedPlayer::turn_toward(const Vec3& eye, const Vec3& point, float dt) {
  fps::LookInput* look = look_.get();
  if (!look) return 180;
  const Vec3 d = point - eye;
  const float want_yaw = yaw_to(d);
  const float want_pitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  const float step = turn_speed * dt;
  look->yaw = step_angle(look->yaw, want_yaw, step);
  look->pitch = step_angle(look->pitch, want_pitch, step);
  // The worse of the two axes, so both must be within tolerance before firing.
  return std::max(std::fabs(wrap_degrees(want_yaw - look->yaw)), std::fabs(want_pitch - look->pitch));
}

void ScriptedPlayer::walk_toward(const Vec3& feet, const Vec3& goal, float dt, float now) {
  fps::InputMap& in = *input_;
  // Next corner of the path, skipping those already reached.
  Vec3 waypoint = goal;
  while (corner_ < path_.size()) {
    Vec3 c = path_[corner_];
    Vec3 flat(c.x - feet.x, 0, c.z - feet.z);
    // A corner within 0.8 m, height ignored, counts as reached. The last one is never skipped, so
    // a path that is not empty always yields a waypoint.
    if (glm::length(flat) > 0.8f || corner_ + 1 == path_.size()) {
      waypoint = c;
      break;
    }
    ++corner_;
  }
  fps::LookInput* look = look_.get();
  if (look) {
    Vec3 d = waypoint - feet;
    d.y = 0;
    // Right on top of the waypoint there is no direction, and atan2 of two zeros would pull the
    // view toward yaw 0.
    if (glm::length(d) > 0.01f) look->yaw = step_angle(look->yaw, yaw_to(d), turn_speed * dt);
    look->pitch = step_angle(look->pitch, 0, turn_speed * dt);
  }
  in.move_y = 1;
  in.move_x = 0;
  in.sprint_held = false;

  // Stuck on a corner: side-step for a moment.
  if (glm::length(feet - last_progress_pos_) > 1.0f) {
    last_progress_pos_ = feet;
    last_progress_time_ = now;
  } else if (now - last_progress_time_ > 2.0f && now >= unstick_until_) {
    // Less than about 1 m gained in over 2 s starts a side-step of 0.8 s. The side alternates, so
    // if one way is blocked the next attempt goes the other way.
    unstick_until_ = now + 0.8f;
    unstick_side_ = -unstick_side_;
    last_progress_time_ = now;
    // Both are needed, as think() looks at next_plan_ only once the choice is due or the target is
    // gone.
    next_choice_ = next_plan_ = now;  // and a fresh path
  }
  if (now < unstick_until_) {
    in.move_x = unstick_side_;
    in.move_y = 0.3f;
  }
}

// Needs rack_ to be set; handle_ammunition() calls it only after the rack has returned a current
// gun.
bool ScriptedPlayer::has_rounds() const {
  for (const auto& gun : rack_->weapons)
    if (gun && gun->kind != fps::GunKind::Grenade && gun->kind != fps::GunKind::Knife &&
        (gun->bullets_left > 0 || gun->ammo > 0))
      return true;
  return false;
}

// Clears last frame's presses and then makes at most one. An empty clip with rounds in reserve
// reloads, with no reserve it switches if another gun has rounds, and failing that it draws the
// knife.
void ScriptedPlayer::handle_ammunition() {
  fps::InputMap& in = *input_;
  in.reload_pressed = false;
  in.next_weapon_pressed = false;
  in.melee_pressed = false;
  fps::GunUnit* gun = rack_ ? rack_->current() : nullptr;
  if (!gun || gun->reloading) return;
  // Grenades need judgement we do not have; the knife is the last resort.
  const bool special = gun->kind == fps::GunKind::Grenade || gun->kind == fps::GunKind::Knife;
  if (special) {
    if (has_rounds())
      in.next_weapon_pressed = true;
    else if (gun->kind == fps::GunKind::Grenade)
      in.melee_pressed = true;
    // With the knife in hand and no rounds anywhere nothing is pressed, so the knife stays out.
    return;
  }
  if (gun->bullets_left > 0) return;
  if (gun->ammo > 0)
    in.reload_pressed = true;
  else if (has_rounds())
    in.next_weapon_pressed = true;
  else
    in.melee_pressed = true;
}

}  // namespace autoplay
