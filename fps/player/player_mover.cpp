/*
 * Drives the player's capsule from input. Each update turns the body to the view, settles the
 * stance, eases the capsule height, builds a horizontal and a vertical speed, moves the controller
 * once, and then derives landing, fall and lean from where the body ended up. The order matters:
 * the sprint and jump tests read the height eased just before, and the lean starts from the moved
 * body. height_ is the shared record of the capsule's present height, while crouched and prone
 * only say which height is wanted. awake must run first, since it stores the standing radius that
 * later stance changes rely on.
 */
#include "fps/player/player_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

using engine::Vec3;
namespace math = engine::math;

constexpr float kSpeedDelay = 0.5f;
constexpr float kGroundAcceleration = 60.0f;  // units per second squared
constexpr float kAirAcceleration = 8.0f;
constexpr float kGroundStick = 2.0f;          // downward speed that keeps the capsule on slopes and steps
constexpr float kMaxFallSpeed = 50.0f;
constexpr float kMovingSpeed = 0.2f;          // horizontal speed above which the walker counts as moving
constexpr float kLeanClearance = 0.25f;       // kept between the leaning head and a wall
constexpr float kSprintInput = 0.1f;          // forward input needed to sprint

}  // namespace

float PlayerMover::now() const { return static_cast<float>(world().time().time); }

void PlayerMover::awake() {
  avatar_ = game_object().get<PlayerAvatar>();
  height_ = stand_height;
  mid_pos = stand_eye;
  if (auto* cc = capsule.get()) {
    // Read before the first set_capsule_height, which may narrow the controller; read afterwards,
    // the full standing radius could be lost.
    radius_ = cc->radius();
    set_capsule_height(*cc, stand_height);
  }
  fall_start_y_ = transform().position().y;
}

void PlayerMover::start() { apply_speed(); }

void PlayerMover::apply_speed() {
  const float base = base_speed ? base_speed() : kDefaultPlayerSpeed;
  const auto* store = engine::prefs::ProfileStore::current();
  const float factor = store ? store->get_float(kPlayerSpeedKey, kDefaultPlayerSpeedFactor) : kDefaultPlayerSpeedFactor;
  // Without a rack or a current gun the weight stays 0 and the full pace applies: 19 × 0.5 = 9.5.
  // A gun weight of 20 leaves 7.6.
  float weight = 0;
  if (WeaponRack* rack = weapon_rack.get())
    if (GunUnit* gun = rack->current()) weight = gun->weight;
  // A weight of 100 % or more stops the walker; it never turns the controls around.
  walk_speed = std::max(0.0f, base * factor * (1.0f - weight / 100.0f));
}

// The string is the name reflect registers for apply_speed, so keep the two alike.
void PlayerMover::update_speed() { invoke("apply_speed", kSpeedDelay); }

float PlayerMover::stance_height() const {
  // take_stance_input never leaves both flags set, so the order of the tests only matters if other
  // code sets them.
  return prone ? prone_height : crouched ? crouch_height : stand_height;
}

float PlayerMover::eye_for_height(float height) const {
  // The eye follows the capsule through the stances, so a half-way capsule has a half-way eye.
  if (height <= crouch_height) {
    // Expects prone_height < crouch_height < stand_height. A height of 0.8 is half-way from 0.5 to
    // 1.1, so the eye sits half-way from -0.1 to 0.25, at 0.075.
    float t = math::inverse_lerp(prone_height, crouch_height, height);
    return math::lerp(prone_eye, crouch_eye, t);
  }
  float t = math::inverse_lerp(crouch_height, stand_height, height);
  return math::lerp(crouch_eye, stand_eye, t);
}

// Sweeps a sphere up from the capsule's centre to where the new top would be. Growing from 1.1 to
// 1.8 with radius 0.5, the probe is 0.45 and the travel 1.8 - 0.55 - 0.45 = 0.8; the sphere's top
// then ends 1.25 above the centre, which is 1.8 above the feet.
bool PlayerMover::room_to_grow(float height) const {
  const auto* cc = capsule.get();
  if (!cc || height <= height_) return true;
  // Slimmer than the capsule, so a wall the capsule brushes against is not taken for a ceiling.
  const float probe = cc->radius() * 0.9f;
  const Vec3 centre = transform().position() + cc->center();
  // The feet stay put, so the top rises by the whole change.
  const float travel = height - height_ * 0.5f - probe;
  // The sphere already reaches the new top without moving.
  if (travel <= 0.0f) return true;
  auto& physics = world().service<engine::physics::PhysicsWorld>();
  return !physics.sphere_cast(centre, probe, math::kUp, nullptr, travel, kCameraClipMask);
}

// Changes only the stance flags; ease_stance moves the capsule toward them. A press that finds no
// room leaves the stance as it was, except that leaving prone tries standing first and then
// crouching.
void PlayerMover::take_stance_input(const InputMap& in) {
  if (in.prone_pressed) {
    if (!prone) {
      prone = true;
      crouched = false;
    } else if (room_to_grow(stand_height)) {
      prone = false;
    } else if (room_to_grow(crouch_height)) {
      prone = false;
      crouched = true;
    }
  }
  // Sees what the prone key just did. With both keys pressed in one frame while standing, prone is
  // set above and turned into a crouch here, because height_ is still 1.8 and the room test passes
  // at once.
  if (in.crouch_pressed) {
    if (prone) {
      if (room_to_grow(crouch_height)) {
        prone = false;
        crouched = true;
      }
    } else if (crouched) {
      if (room_to_grow(stand_height)) crouched = false;
    } else {
      crouched = true;
    }
  }
  // Jumping from a low stance stands up instead.
  if (in.jump_pressed && (crouched || prone) && room_to_grow(stand_height)) crouched = prone = false;
}

void PlayerMover::ease_stance(float dt) {
  auto* cc = capsule.get();
  const float target = stance_height();
  // The exact comparison relies on move_towards ending on the target itself; the sprint and jump
  // tests depend on that as well.
  if (!cc || height_ == target) return;
  const float next = math::move_towards(height_, target, stance_speed * dt);
  // For a 0.02 s frame the height goes from 1.8 to 1.74 and the centre drops 0.03, so the feet,
  // half a height below it, stay put.
  transform().set_position(transform().position() + math::kUp * ((next - height_) * 0.5f));
  height_ = next;
  set_capsule_height(*cc, next);
  mid_pos = eye_for_height(next);
}

// Takes the minimum from the stored standing radius, not the controller's current one, so standing
// up widens the capsule again: with 0.5 stored, prone at 0.5 high gives 0.25 and standing gives
// 0.5.
void PlayerMover::set_capsule_height(engine::physics::CharacterController& cc, float height) {
  // A capsule is never shorter than its two caps; a low stance narrows it instead.
  cc.set_radius(std::min(radius_, height * 0.5f));
  cc.set_height(height);
}

void PlayerMover::place_lean(float dt, float want) {
  // Swapping sides eases through the middle; at 4 per second a full lean takes 0.25 s.
  lean_ = math::move_towards(lean_, want, lean_speed * dt);
  lean_amount = std::fabs(lean_);
  const Vec3 head = transform().position() + math::kUp * mid_pos;
  const Vec3 right = transform().right();
  // The ray looks past the full lean by the clearance, 0.45 + 0.25 = 0.7. A wall at 0.5 cuts the
  // reach to 0.25, and one nearer than 0.25 cuts it to 0.
  float reach = lean_distance;
  if (lean_amount > 0.0f) {
    engine::physics::RaycastHit hit;
    auto& physics = world().service<engine::physics::PhysicsWorld>();
    if (physics.raycast(head, right * math::sign(lean_), &hit, lean_distance + kLeanClearance, kCameraClipMask))
      reach = std::max(0.0f, hit.distance - kLeanClearance);
  }
  lean_pos = lean_ * reach;
  if (engine::GameObject* o = lean_object.get()) o->transform().set_position(head + right * lean_pos);
}

void PlayerMover::update() {
  auto* cc = capsule.get();
  const float dt = world().time().delta_time;
  if (!cc || dt <= 0.0f) return;

  // A null input switches off every control below, yet gravity, easing and collision go on, so a
  // dead player still falls.
  const InputMap* in = can_move ? input_map.get() : nullptr;
  const bool zoomed = avatar_ && avatar_->zoomed;
  if (const LookInput* look = look_input.get())
    transform().set_rotation(math::angle_axis(look->yaw, math::kUp));

  if (in) take_stance_input(*in);
  ease_stance(dt);

  engine::Vec2 wish_input(0.0f);
  if (in) wish_input = {in->move_x, in->move_y};
  // Keeps diagonals from being faster: (1, 1) is scaled to length 1, while a half-pushed stick
  // keeps its smaller value.
  if (float len = glm::length(wish_input); len > 1.0f) wish_input /= len;

  sprint_active = in && in->sprint_held && wish_input.y > kSprintInput && !crouched && !prone && !zoomed &&
                  height_ == stand_height;
  // Only one stance factor applies, but zoom multiplies on top: 9.5 × 0.45 × 0.5 is about 2.1 when
  // crouched with the sights up.
  float speed = walk_speed * run_multiplier;
  if (sprint_active)
    speed *= sprint_multiplier;
  else if (prone)
    speed *= prone_multiplier;
  else if (crouched)
    speed *= crouch_multiplier;
  if (zoomed) speed *= zoom_multiplier;

  Vec3 local(wish_input.x, 0.0f, wish_input.y);
  if (local.z < 0.0f) local.z *= backward_multiplier;
  const Vec3 wish = transform().rotation() * (local * speed);
  // Starts from the velocity the controller reported after the last move, not from the last wish.
  Vec3 horizontal(velocity.x, 0.0f, velocity.z);
  horizontal = math::move_towards(horizontal, wish, (grounded ? kGroundAcceleration : kAirAcceleration) * dt);

  // Skipped while the speed is upward, so a jump is not cancelled if the controller still reports
  // ground.
  if (grounded && vertical_speed_ <= 0.0f) vertical_speed_ = -kGroundStick;
  // Needs full height, so the press that gets the player up from a settled crouch does not also
  // jump.
  if (in && in->jump_pressed && grounded && !crouched && !prone && height_ == stand_height) {
    vertical_speed_ = jump_speed;
    jumping = true;
  }
  vertical_speed_ = std::max(vertical_speed_ - gravity * dt, -kMaxFallSpeed);

  const uint32_t flags = cc->move(Vec3(horizontal.x, vertical_speed_, horizontal.z) * dt);
  grounded = cc->is_grounded();
  // Without this the capsule would hang under a ceiling until gravity used up the jump speed.
  if ((flags & engine::physics::kCollidedAbove) && vertical_speed_ > 0.0f) vertical_speed_ = 0.0f;
  velocity = cc->velocity();
  moving = glm::length(engine::Vec2(velocity.x, velocity.z)) > kMovingSpeed;

  const float y = transform().position().y;
  if (!grounded) {
    // Leaving the ground restarts the peak, which then only rises. A jump from 0 that tops out at
    // 1 and is now at 0.4 has fallen 0.6.
    if (was_grounded_) fall_start_y_ = y;
    fall_start_y_ = std::max(fall_start_y_, y);
    falling_distance = fall_start_y_ - y;
  } else {
    if (!was_grounded_) {
      drop_time = now();
      jumping = false;
    }
    falling_distance = 0.0f;
    fall_start_y_ = y;
  }
  was_grounded_ = grounded;

  float want_lean = 0.0f;
  // Holding both keys cancels out to 0, and a sprint eases the lean back to the middle.
  if (in && !sprint_active) want_lean = (in->lean_right_held ? 1.0f : 0.0f) - (in->lean_left_held ? 1.0f : 0.0f);
  place_lean(dt, want_lean);
}

void PlayerMover::stop() {
  velocity = Vec3(0.0f);
  vertical_speed_ = 0.0f;
  moving = sprint_active = jumping = false;
  crouched = prone = false;
  // Goes to full height in one step, with the same half-change shift as ease_stance: from 0.5 to
  // 1.8 the centre rises 0.65.
  if (auto* cc = capsule.get(); cc && height_ != stand_height) {
    transform().set_position(transform().position() + math::kUp * ((stand_height - height_) * 0.5f));
    set_capsule_height(*cc, stand_height);
  }
  height_ = stand_height;
  mid_pos = stand_eye;
  lean_ = lean_amount = lean_pos = 0.0f;
  if (engine::GameObject* o = lean_object.get())
    o->transform().set_position(transform().position() + math::kUp * mid_pos);
  falling_distance = 0.0f;
  // Forgets the earlier peak, so a body stopped in mid-air measures its fall from here.
  fall_start_y_ = transform().position().y;
  drop_time = now();
}

void PlayerMover::reflect(engine::Reflect<PlayerMover>& r) {
  r.name("PlayerMover");
  r.method("update_speed", &PlayerMover::update_speed);
  r.method("apply_speed", &PlayerMover::apply_speed);
  r.method("stop", &PlayerMover::stop);
  r.field("main_object", &PlayerMover::main_object);
  r.field("lean_object", &PlayerMover::lean_object);
  r.field("walk_speed", &PlayerMover::walk_speed);
  r.field("run_multiplier", &PlayerMover::run_multiplier);
  r.field("sprint_multiplier", &PlayerMover::sprint_multiplier);
  r.field("crouch_multiplier", &PlayerMover::crouch_multiplier);
  r.field("prone_multiplier", &PlayerMover::prone_multiplier);
  r.field("zoom_multiplier", &PlayerMover::zoom_multiplier);
  r.field("backward_multiplier", &PlayerMover::backward_multiplier);
  r.field("jump_speed", &PlayerMover::jump_speed);
  r.field("gravity", &PlayerMover::gravity);
  r.field("stand_height", &PlayerMover::stand_height);
  r.field("crouch_height", &PlayerMover::crouch_height);
  r.field("prone_height", &PlayerMover::prone_height);
  r.field("stance_speed", &PlayerMover::stance_speed);
  r.field("stand_eye", &PlayerMover::stand_eye);
  r.field("crouch_eye", &PlayerMover::crouch_eye);
  r.field("prone_eye", &PlayerMover::prone_eye);
  r.field("mid_pos", &PlayerMover::mid_pos);
  r.field("cam_damp_time", &PlayerMover::cam_damp_time);
  r.field("lean_distance", &PlayerMover::lean_distance);
  r.field("lean_speed", &PlayerMover::lean_speed);
  r.field("lean_amount", &PlayerMover::lean_amount);
  r.field("lean_pos", &PlayerMover::lean_pos);
  r.field("moving", &PlayerMover::moving);
  r.field("sprint_active", &PlayerMover::sprint_active);
  r.field("crouched", &PlayerMover::crouched);
  r.field("prone", &PlayerMover::prone);
  r.field("swimming", &PlayerMover::swimming);
  r.field("jumping", &PlayerMover::jumping);
  r.field("grounded", &PlayerMover::grounded);
  r.field("falling_distance", &PlayerMover::falling_distance);
  r.field("drop_time", &PlayerMover::drop_time);
  r.field("velocity", &PlayerMover::velocity);
  r.field("can_move", &PlayerMover::can_move);
}

}  // namespace fps
