/*
 * Each frame this decides whether the gun is raised, then eases the camera's field of view and the
 * gun's sway toward targets that follow from that and from look motion. The raised state goes to
 * the avatar first, then picks the target field of view, and the scope test reads the value just
 * eased. current_fov, side and raise carry over between frames, so each update continues from the
 * last.
 */
#include "fps/player/aim_sights.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

constexpr float kMaxSway = 0.1f;      // units the gun may trail the view
constexpr float kSwayFollow = 10.0f;  // fraction of the way to the wanted sway per second
constexpr float kReferenceRate = 60.0f;  // sway_amount is per degree of a 60 Hz frame
constexpr float kScopeSettled = 2.0f;    // degrees from the scope's field of view: looking through it

}  // namespace

bool AimSights::gun_allows_sights() const {
  const WeaponRack* rack = weapon_rack.get();
  const GunUnit* gun = rack ? rack->current() : nullptr;
  if (!gun || gun->is_grenade() || gun->is_melee() || gun->reloading) return false;
  return gun->ready();
}

void AimSights::update() {
  const float dt = world().time().delta_time;
  PlayerAvatar* a = avatar.get();
  const InputMap* in = input_map.get();
  // A missing avatar or mover does not hold the gun down, but a missing input map or rack does.
  const bool alive = !a || !a->dead;
  const bool movable = !mover || mover->can_move;

  const bool raised = alive && movable && in && in->zoom_held && gun_allows_sights();
  if (a) {
    // Compares with the avatar's old flag, so it must come before the assignment below; holding
    // the zoom does not repeat the report.
    if (raised && !a->zoomed) a->report_scope_raised();
    a->zoomed = raised;
  }

  float target_fov = default_fov;
  bool scoped_gun = false;
  if (raised) {
    // raised implies that gun_allows_sights() found a rack and a current gun, so neither is tested
    // again.
    const GunUnit* gun = weapon_rack->current();
    target_fov = gun->sight_fov();
    scoped_gun = gun->has_scope;
  }
  // With zoom_speed 10 and dt 0.02, a fifth of the gap closes: 60 toward 40 gives 56. The clamp
  // stops a long frame from overshooting.
  if (dt > 0.0f) current_fov += (target_fov - current_fov) * engine::math::clamp01(zoom_speed * dt);
  scope_view = scoped_gun && std::abs(current_fov - target_fov) < kScopeSettled;
  if (engine::GameObject* cam = main_camera.get())
    if (auto* camera = cam->get<engine::render::Camera>()) camera->field_of_view = current_fov;

  // The gun trails the view: turning right leaves it to the left, looking up leaves it low.
  if (dt > 0.0f) {
    float want_side = 0.0f, want_raise = 0.0f;
    if (const LookInput* look = look_input.get()) {
      // Rescales this frame's turn to a 60 Hz frame: at 30 Hz the factor is 0.5, so 4 degrees
      // count as 2 and, at sway_amount 0.02, ask for 0.04 units.
      const float per_frame = 1.0f / (dt * kReferenceRate);
      want_side = std::clamp(-look->horizontal_delta * per_frame * sway_amount, -kMaxSway, kMaxSway);
      want_raise = std::clamp(-look->vertical_delta * per_frame * sway_amount, -kMaxSway, kMaxSway);
    }
    const float follow = engine::math::clamp01(kSwayFollow * dt);
    side += (want_side - side) * follow;
    raise += (want_raise - raise) * follow;
  }
}

// The references to other components are left out; only main_camera is registered among the
// handles.
void AimSights::reflect(engine::Reflect<AimSights>& r) {
  r.name("AimSights");
  r.field("main_camera", &AimSights::main_camera);
  r.field("default_fov", &AimSights::default_fov);
  r.field("scope_view", &AimSights::scope_view);
  r.field("zoom_speed", &AimSights::zoom_speed);
  r.field("position_bob_x", &AimSights::position_bob_x);
  r.field("position_bob_y", &AimSights::position_bob_y);
  r.field("angle_bob_x", &AimSights::angle_bob_x);
  r.field("angle_bob_y", &AimSights::angle_bob_y);
  r.field("angle_bob_z", &AimSights::angle_bob_z);
  r.field("roll_return_speed", &AimSights::roll_return_speed);
  r.field("roll_return_speed_swim", &AimSights::roll_return_speed_swim);
  r.field("walk_strafe_roll", &AimSights::walk_strafe_roll);
  r.field("sprint_strafe_roll", &AimSights::sprint_strafe_roll);
  r.field("look_roll", &AimSights::look_roll);
  r.field("swim_look_roll", &AimSights::swim_look_roll);
  r.field("slow_time_look_roll", &AimSights::slow_time_look_roll);
  r.field("side", &AimSights::side);
  r.field("raise", &AimSights::raise);
  r.field("sway_amount", &AimSights::sway_amount);
  r.field("jump_offset", &AimSights::jump_offset);
  r.field("current_fov", &AimSights::current_fov);
}

}  // namespace fps
