/*
 * Each late update turns the stored handles into plain pointers, then settles the view mode,
 * follows the body, places the camera for that mode and finally works out the landing dip. The
 * follow step leaves its result in camPos, which both view modes build on, so it has to run before
 * them. thirdPersonActive is the mode wanted and tpState the mode the rig is set up for; when they
 * differ, the one-time entry or exit work runs. The third-person distance is kept in two parts, a
 * smoothed zoom and a collision correction, which are added only when the camera is placed.
 * Nothing moves until start has run and the required rig parts resolve.
 */
#include "view/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/player/weapon_bob.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

// Everything one frame works with, resolved once at its start.
struct CameraControl::Rig {
  // These pointers are good for the current frame only and must not be stored. Once resolve
  // returns true, all of them except gun are non-null, so the steps use them without checks.
  GameObject* body = nullptr;
  GameObject* camera_parent = nullptr;
  GameObject* main_camera = nullptr;
  GameObject* weapon_holder = nullptr;
  fps::PlayerMover* walker = nullptr;
  fps::AimSights* sights = nullptr;
  fps::LookInput* look = nullptr;
  fps::PlayerAvatar* avatar = nullptr;
  fps::InputMap* input = nullptr;
  fps::WeaponBob* bob = nullptr;
  fps::RigAnimations* anims = nullptr;
  fps::WeaponRack* rack = nullptr;
  fps::GunUnit* gun = nullptr;  // may be none: an empty rack
};

namespace {

// Within this window the body is followed with zero smoothing time and the landing dip is kept out
// of the gun.
constexpr float kUnsmoothedFollow = 0.75f;  // seconds after movingTime
// Seconds the toggle must stay down before the press starts an orbit.
constexpr float kOrbitHoldTime = 0.2f;
// Multiplied by the current frame time, so the tap window depends on the frame rate: 0.5 s at 60
// frames per second, 1 s at 30.
constexpr int kTapFrames = 30;

}  // namespace

// clipMask has no default in its declaration, so it has to be set here.
CameraControl::CameraControl() : clipMask(fps::kCameraClipMask) {}

// Only whole turns are removed; the angle is not brought into -180..180. With limits -25 and 85,
// 450 becomes 90 and then 85, while 350 stays 350 and also gives 85, not -10.
float CameraControl::ClampAngle(float angle, float min, float max) {
  return math::clamp(std::fmod(angle, 360.0f), min, max);
}

// Sweeps a sphere from the target out to the wanted zoom distance. Besides the return value it
// overwrites `hit`, and it reads zoomDistance, so that must be current before the call.
float CameraControl::AdjustLineOfSight(const Vec3& target, const Vec3& dir) {
  // Fetched on demand so that the method also works before start has run.
  if (!physics_) physics_ = &world().service<engine::physics::PhysicsWorld>();
  if (!physics_->sphere_cast(target, sphereSizeTpCol, dir, &hit, zoomDistance, clipMask)) return 0;
  // Props the player interacts with, and surfaces that take no hit marks, never pull the
  // camera in: walking past them would make the view jump.
  if (hit.object && (hit.object->compare_tag("Usable") || hit.object->compare_tag("NoHitMark"))) return 0;
  // With zoomDistance 6.5, a hit at 4 and padding -0.5 this gives -3, so a fully eased camera
  // stops at 3.5, half a unit in front of the obstacle.
  return hit.distance - zoomDistance + rayTestPadding;
}

// Looks up the rig once and keeps handles to it. Parts that are not found stay empty here without
// complaint; resolve reports them on the first frame that needs them.
void CameraControl::start() {
  myTransform = &transform();
  GameObject* body = playerObj.get();
  playerObjTransform = body;
  GameObject* main = world().find_with_tag("MainCamera");
  // Without a tagged main camera this object itself is moved as the camera.
  mainCameraTransform = main ? main : &game_object();
  if (body) {
    avatar = body->get<fps::PlayerAvatar>();
    walker = body->get<fps::PlayerMover>();
    sights = body->get<fps::AimSights>();
    input_map = body->get<fps::InputMap>();
  }
  // Has to come before the holder lookups below, which read weaponObj. An avatar's holder replaces
  // one set beforehand.
  if (fps::PlayerAvatar* a = avatar.get()) weaponObj = a->weapon_holder;
  if (GameObject* parent = game_object().parent()) {
    look_input = parent->get<fps::LookInput>();
    rig_animations = parent->get<fps::RigAnimations>();
    camera_parent_ = parent;
  }
  if (GameObject* holder = weaponObj.get()) {
    weapon_bob = holder->get<fps::WeaponBob>();
    weapon_rack = holder->get<fps::WeaponRack>();
  }
  animator = game_object().get<engine::anim::Animator>();
  offsetAmt = offset;
  zoomDistance = 0;
  currentDistance = 0;
  input_ = &world().service<engine::input::Input>();
  physics_ = &world().service<engine::physics::PhysicsWorld>();
  // late_update returns at once until this is set.
  set_up_ = true;
}

// Reads every handle afresh each frame, because an object may have been destroyed since the last
// one. It returns false if a required part is gone; gun is filled in later by late_update, as it
// may be null.
bool CameraControl::resolve(Rig& rig) {
  rig.body = playerObjTransform.get();
  rig.camera_parent = camera_parent_.get();
  rig.main_camera = mainCameraTransform.get();
  rig.weapon_holder = weaponObj.get();
  rig.walker = walker.get();
  rig.sights = sights.get();
  rig.look = look_input.get();
  rig.avatar = avatar.get();
  rig.input = input_map.get();
  rig.bob = weapon_bob.get();
  rig.anims = rig_animations.get();
  rig.rack = weapon_rack.get();
  const char* missing = !rig.body            ? "player body (playerObj)"
                        : !rig.camera_parent ? "camera parent"
                        : !rig.main_camera   ? "main camera"
                        : !rig.weapon_holder ? "weapon holder"
                        : !rig.walker        ? "PlayerMover"
                        : !rig.sights        ? "AimSights"
                        : !rig.look          ? "LookInput"
                        : !rig.avatar        ? "PlayerAvatar"
                        : !rig.input         ? "InputMap"
                        : !rig.bob           ? "WeaponBob"
                        : !rig.anims         ? "RigAnimations"
                        : !rig.rack          ? "WeaponRack"
                                             : nullptr;
  if (!missing) return true;
  // Logged once per component, naming only the first missing part, so a broken rig does not flood
  // the log each frame. The flag is not cleared if the rig becomes complete again.
  if (!reported_incomplete_) {
    engine::log_error("CameraControl on '", game_object().name(), "': the player rig has no ", missing,
                      "; the view stays where it is");
    reported_incomplete_ = true;
  }
  return false;
}

void CameraControl::late_update() {
  if (!set_up_) return;
  Rig rig;
  if (!resolve(rig)) return;
  const engine::Time& t = world().time();
  const float now = static_cast<float>(t.time);
  const float dt = t.delta_time;
  const float sdt = t.smooth_delta_time;
  const float scale = t.time_scale;

  // Paused (or the very first instant): the view holds still, only the dip runs on.
  if (scale > 0 && dt > 0 && sdt > 0 && t.time > 0) {
    // Taken before the mode steps, since the scope and zoom rules below depend on the gun held
    // this frame.
    rig.gun = rig.rack->current();
    weapon = rig.gun;
    if (allowThirdPerson) toggle_camera(rig, now, dt);
    scope_in_third_person(rig, now);
    // Drops the animated angle offset when the clip is practically over, so its last value does
    // not keep turning the view.
    if (engine::anim::Animator* a = animator.get(); a && a->normalized_time() > 0.99f) CameraAnglesAnim = Vec3(0.0f);
    follow_body(rig, now, dt, sdt, scale);
    if (thirdPersonActive) {
      third_person(rig, now, dt, sdt, scale);
    } else {
      // Runs before first_person, while horizontal and vertical still hold the last orbit angles.
      if (tpState) leave_third_person(rig, now);
      first_person(rig, dt, scale);
    }
  }
  landing(rig, now, dt);
}

// Tells a tap from a hold. A tap changes the mode, a hold orbits, and tpPressState is true once
// the current press needs no further action on release.
void CameraControl::toggle_camera(const Rig& rig, float now, float dt) {
  if (rig.input->camera_toggle_pressed) {
    tpPressTime = now;
    tpPressState = false;
    if (!thirdPersonActive) {
      // Entering takes effect at once; the release of this press must not leave again.
      tpPressState = true;
      thirdPersonActive = true;
    }
  }
  // Returning here means everything below runs only on frames with the toggle up.
  if (rig.input->camera_toggle_held) {
    if (now > tpPressTime + kOrbitHoldTime && !rig.avatar->zoomed) rotating = true;
    return;
  }
  if (now < tpPressTime + static_cast<float>(kTapFrames) * dt && !tpPressState) {
    if (!thirdPersonActive)
      thirdPersonActive = true;
    else if (allowFirstPerson && !tpSwitching)
      tpSwitching = true;
  }
  rotating = false;
  if (idleRotating) rotated = false;
  // Marks the press as used, so later frames still inside the tap window do not switch again.
  tpPressState = true;
}

// Lets guns with this flag aim through the first-person view. tpScopeState remembers that aiming,
// not the player's toggle, left third person, so that ending the aim brings it back.
void CameraControl::scope_in_third_person(const Rig& rig, float now) {
  if (!rig.gun || !rig.gun->zoom_in_third_person_as_first) {
    tpScopeState = false;
    return;
  }
  // Waits until the gun is ready after a switch, so the view does not jump while it is still being
  // raised.
  if (rig.avatar->zoomed && thirdPersonActive && now > rig.rack->switch_time + rig.gun->ready_time) {
    thirdPersonActive = false;
    tpScopeState = true;
  }
  if (tpScopeState && !rig.avatar->zoomed) {
    tpScopeState = false;
    thirdPersonActive = true;
  }
}

void CameraControl::follow_body(const Rig& rig, float now, float dt, float sdt, float scale) {
  const Transform& body = rig.body->transform();
  const Vec3 body_pos = body.position();
  // Leaning shifts only the first-person eye; the orbit stays centred on the body.
  targetPos = thirdPersonActive ? body_pos : body_pos + body.right() * rig.walker->lean_pos;

  if (world_recentre_time && now < world_recentre_time() + 0.1f * scale) {
    tempLerpPos = body_pos;
  } else if (now < movingTime + kUnsmoothedFollow) {
    // A smoothing time of zero keeps the view tight on the body during this window.
    lerpSpeedAmt = 0;
  } else {
    GameObject* parent = rig.body->parent();
    // The body counts as intact when its parent is the expected one: none if the avatar detaches
    // from the root, otherwise the walker's main object. With another parent the smoothing time
    // heads for 0.01, a much tighter follow.
    bool intact = rig.avatar->detach_from_root ? parent == nullptr : parent == rig.walker->main_object.get();
    // The smoothing time changes by at most dt per frame, so it needs 0.075 s to grow from 0 to
    // the default 0.075 and the follow softens without a jolt.
    lerpSpeedAmt = math::move_towards(lerpSpeedAmt, intact ? camSmoothSpeed : 0.01f, dt);
  }

  tempLerpPos = math::smooth_damp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, sdt);
  // Eye height is smoothed apart from position, with its own time and velocity. It also runs in
  // third person, so the height is up to date when first person returns.
  dampOrg = math::smooth_damp(dampOrg, rig.walker->mid_pos, dampVelocity, rig.walker->cam_damp_time, sdt);

  const fps::PlayerMover& w = *rig.walker;
  // The order decides: crouching while moving wins over prone. The result is a share of the
  // shoulder height, so offsetAmt.y of 1 gives 0.5 here and -0.7 when prone. Only the third-person
  // branch below uses it.
  if (w.crouched && w.moving)
    stancePos = offsetAmt.y * 0.5f;
  else if (w.prone)
    stancePos = offsetAmt.y * -0.7f;
  else if (w.swimming && rig.avatar->zoomed)
    stancePos = offsetAmt.y * -0.3f;
  else
    stancePos = 0;
  // The cap holds the blend at 1 for frames longer than 0.25 s, which would otherwise overshoot
  // the stance.
  stancePosAmt = math::lerp(stancePosAmt, stancePos, std::min(1.0f, 4.0f * dt));

  if (thirdPersonActive) {
    camPos = tempLerpPos + body.up() * stancePosAmt;
  } else {
    const Vec3& anim = rig.anims->camera_position_anim;
    // Sideways bob follows the body's right, while eye height and vertical bob are added along
    // world up.
    camPos = tempLerpPos + body.right() * (anim.x * rig.sights->position_bob_x) +
             Vec3(0.0f, dampOrg + anim.y * rig.sights->position_bob_y, 0.0f);
  }
}

// Works in order: entry setup, angles, distances, then placement. Depending on what the player is
// doing, either the camera object orbits alone or its parent turns and carries it.
void CameraControl::third_person(const Rig& rig, float now, float dt, float sdt, float scale) {
  fps::LookInput& look = *rig.look;
  const Transform& body = rig.body->transform();
  Transform& parent = rig.camera_parent->transform();
  Transform& camera = rig.main_camera->transform();

  // Entry work, done once. Yaw and rotation start from the parent so the view does not swing, and
  // the distance starts near the head (0.65 - 0.2 = 0.45 by default, 0.3 when sprinting) and eases
  // out to 65% of maxZoom, 6.5.
  if (!tpState) {
    look.moved_time = now;
    look.yaw = parent.euler_angles().y;
    camRotation = parent.rotation();
    currentDistance = 0;
    zoomDistance = maxZoom * 0.65f;
    smoothedDistance = tpModeSwitchZoomDist - (rig.walker->sprint_active ? 0.35f : 0.2f);
    // Stays off for as long as third person lasts; leave_third_person turns it on again.
    rig.bob->set_enabled(false);
    tpState = true;
  }

  rig.weapon_holder->transform().set_rotation(camera.rotation());
  look.third_person = true;
  horizontal = look.yaw;
  vertical = ClampAngle(look.pitch + look.recoil_pitch, verticalMin, verticalMax);
  horizontal = ClampAngle(horizontal, -360.0f, 360.0f);

  smoothedDistance = math::lerp(smoothedDistance, zoomDistance, std::min(1.0f, 9.0f * sdt));
  targetPos2 = camPos + body.up() * offsetAmt.y * 1.25f;

  // At a smoothed frame time of 1/60 s and normal speed the blend is 0.35. The division relies on
  // late_update having skipped frames with a time scale of 0.
  camRotation = math::slerp(camRotation, math::euler(-vertical, horizontal, 0.0f), sdt * 0.35f * 60.0f / scale);
  // The sideways offset is divided by the distance because placement multiplies by it again: 0.5
  // at distance 2 gives 0.25, and 0.25 x 2 is 0.5. At distance 0 the previous direction is kept.
  if (smoothedDistance != 0) direction = camRotation * (math::kBack - math::kRight * offsetAmt.x / smoothedDistance);

  if (!tpSwitching) {
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    // The camera may lag behind the obstacle by at most half a unit: if the target drops from 0 to
    // -3, the correction is -2.5 or less at once. Moving back out is eased with no such limit.
    currentDistance = std::min(math::smooth_damp(currentDistance, targetDistance, distanceVelocity, 0.15f, dt),
                               targetDistance + 0.5f);
    offsetAmt = math::lerp(offsetAmt, offset, std::min(1.0f, 6.0f * sdt));
    if (!rig.avatar->zoomed) {
      // zoomState marks that aiming stored the player's own distance, so it is restored once and
      // the wheel can change it afterwards.
      if (zoomState) {
        zoomDistance = previousZoomDist;
        zoomState = false;
      }
      if (rotating)
        zoomDistance = math::clamp(zoomDistance - 5.0f * input_->get_axis("Mouse Scroll Wheel"), minZoom, maxZoom);
    } else {
      if (!zoomState) {
        previousZoomDist = zoomDistance;
        zoomState = true;
      }
      // Aiming pulls in to the closest distance only when the gun has finished switching and has
      // no melee swing delay.
      if (rig.gun && rig.rack->switch_time + rig.gun->ready_time < now && rig.gun->melee_swing_delay == 0)
        zoomDistance = minZoom;
    }
  } else {
    // The way back to first person: the offset slides to the middle at head height while the
    // distance shrinks, and no collision test is made.
    const float f = std::min(1.0f, 6.0f * sdt);
    offsetAmt.x = math::lerp(offsetAmt.x, 0.0f, f);
    offsetAmt.y = math::lerp(offsetAmt.y, fpZoomHeadHeight, f);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = math::smooth_damp(currentDistance, 0.0f, distanceVelocity, 0.075f, dt);
    // Easing only approaches its goal, so the switch finishes within 0.2 of it, at 0.85 by
    // default. Clearing thirdPersonActive makes the next frame run leave_third_person.
    if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
      zoomDistance = smoothedDistance = targetDistance = currentDistance = 0;
      if (fps::PlayerModel* model = PlayerCharacterComponent.get()) model->tp_switch_time = now;
      tpSwitching = false;
      thirdPersonActive = false;
      const fps::PlayerMover& w = *rig.walker;
      const float height = w.capsule ? w.capsule->height() : w.stand_height;
      targetPos2 = camPos + body.up() * offsetAmt.y * (height * 0.5f);
    }
  }

  const fps::InputMap& in = *rig.input;
  const bool move_input = in.move_x != 0 || in.move_y != 0;
  bool orbit;
  if (rotating) {
    orbit = true;
  } else {
    // Grenades are rack weapons here, thrown with the fire control: no separate off-hand
    // throw to wait for.
    const bool busy = move_input || in.fire_held || in.grenade_held || in.melee_pressed ||
                      (rig.gun && now < rig.gun->release_timer + 0.1f) || constantLooking;
    orbit = !busy && !rig.avatar->zoomed;
  }

  Transform* placed;
  // angleState is true while the parent carries the view. The two branches exchange that role, and
  // each does its hand-over only on the first frame after a change.
  if (orbit) {
    if (angleState) {
      // The parent takes on the camera's heading before the camera starts to turn on its own.
      parent.set_rotation(camera.rotation());
      angleState = false;
    }
    if (rotating && move_input) {
      rotated = true;
      idleRotating = false;
    } else {
      idleRotating = true;
    }
    look.idle_rotate = true;
    camera.set_rotation(camRotation);
    placed = &camera;
  } else {
    if (!angleState) {
      if (rotated) {
        // After orbiting on the move, yaw is taken back from the parent, which drops the turn made
        // by the orbit.
        look.yaw = parent.euler_angles().y;
        rotated = false;
      }
      // Removes the camera's own offset from the parent, so that moving the parent alone places
      // the view.
      camera.set_position_and_rotation(parent.position(), parent.rotation());
      angleState = true;
    }
    idleRotating = false;
    look.idle_rotate = false;
    parent.set_rotation(camRotation);
    placed = &parent;
  }

  // The correction is zero or negative, so it shortens the smoothed zoom: 6.5 - 3 places the
  // camera 3.5 out.
  placed->set_position(camPos + direction * (smoothedDistance + currentDistance) + body.up() * offsetAmt.y);

  if (!rig.walker->moving) {
    rig.sights->side = 0;
    rig.sights->raise = 0;
  }
}

// Hands the final orbit angles to the look input, so first person starts out facing the same way.
void CameraControl::leave_third_person(const Rig& rig, float now) {
  fps::LookInput& look = *rig.look;
  Transform& parent = rig.camera_parent->transform();
  look.moved_time = now;
  look.set_enabled(false);
  parent.set_rotation(math::euler(-vertical, horizontal, 0.0f));
  rig.main_camera->transform().set_rotation(parent.rotation());
  look.set_enabled(true);
  look.yaw = horizontal;
  look.pitch = vertical;
  look.horizontal_delta = 0;
  // vertical already contains the recoil pitch, so keeping it here would count it twice.
  look.recoil_pitch = 0;
  look.recoil_yaw = 0;
  look.original_rotation = math::kIdentity;
  look.yaw_rotation = math::kIdentity;
  look.pitch_rotation = math::kIdentity;
  rig.bob->set_enabled(true);
  rig.bob->side = 0;
  rig.bob->raise = 0;
  tpState = false;
}

void CameraControl::first_person(const Rig& rig, float dt, float scale) {
  // The parent goes first, because moving it also moves the camera below it; the next line then
  // sets the camera exactly.
  rig.camera_parent->transform().set_position(camPos);
  rig.main_camera->transform().set_position(camPos);
  rig.look->third_person = false;

  const fps::AimSights& s = *rig.sights;
  const fps::PlayerMover& w = *rig.walker;
  // For the first second of a level a high return speed straightens the view quickly.
  if (world().time().time_since_level_load() < 1.0f)
    returnSpeedAmt = 32;
  else
    returnSpeedAmt = viewUnderwater ? s.roll_return_speed_swim : s.roll_return_speed;

  if (w.sprint_active) {
    rollAmt = s.sprint_strafe_roll;
    // At normal time scale this is 0, so sprinting adds no look roll; at scale 0.5 it is -500
    // times the slow-time setting.
    lookRollAmt = (1.0f - scale) * -1000.0f * s.slow_time_look_roll;
  } else {
    rollAmt = s.walk_strafe_roll;
    if (viewUnderwater)
      lookRollAmt = s.swim_look_roll * -100.0f;
    else if (scale < 1.0f)
      lookRollAmt = (1.0f - scale) * -500.0f * s.slow_time_look_roll;
    else
      lookRollAmt = s.look_roll * -100.0f;
  }

  Transform& own = *myTransform;
  // Last frame's rotation is eased towards level before new offsets are added. Without this step
  // they would pile up frame after frame.
  own.set_local_rotation(math::slerp(own.local_rotation(), math::kIdentity, dt * returnSpeedAmt));
  // Scales the per-frame bob and animation angles to the frame time: 1.25 at 60 frames per second,
  // and no more than 75 after a long stall.
  deltaAmt = std::min(1.0f, dt) * 75.0f;

  const Vec3 e = own.local_euler_angles();
  const Vec3& a = rig.anims->camera_angle_anim;
  const float return_step = dt * returnSpeedAmt;
  // The walker's lean amount is unsigned; the side comes from where the lean point went.
  const float lean = w.lean_pos < 0 ? -w.lean_amount : w.lean_amount;
  const float pitch = e.x - a.y * s.angle_bob_y * deltaAmt + deltaAmt * CameraAnglesAnim.x;
  const float yaw = e.y - a.x * s.angle_bob_x * deltaAmt + deltaAmt * CameraAnglesAnim.y;
  // Lean, strafe and look roll are scaled by the same step that pulls the view level, so they
  // settle at a fixed tilt whatever the return speed: a lean of 1 ends at -3 degrees.
  const float roll = e.z - a.z * s.angle_bob_z * deltaAmt + deltaAmt * CameraAnglesAnim.z - 3.0f * lean * return_step -
                     rig.input->move_x * rollAmt * return_step - s.side * lookRollAmt * return_step;
  tempCamAngles = math::euler(pitch, yaw, roll);
  own.set_local_rotation(tempCamAngles);
}

// Starts a short dip when the walker comes down and turns it into an offset for the gun. landState
// is true once the current landing has had its dip.
void CameraControl::landing(const Rig& rig, float now, float dt) {
  const fps::PlayerMover& w = *rig.walker;
  if (w.falling_distance < 1.25f && !w.jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landStartTime + landTime < now) {
    landState = false;
  }

  if (now < landStartTime + landTime) {
    // The cap keeps one long frame from throwing the view far down. While paused dt is 0, so the
    // dip holds its value.
    const float step = landAmt * std::min(dt, 0.1f);
    // Down for the first half and up for the second: with the defaults it reaches about -0.175
    // after 0.175 s and then returns.
    landValue += now < landStartTime + landTime * 0.5f ? -step : step;
  } else {
    // Uneven frames seldom cancel out exactly, so the remainder is cleared.
    landValue = 0;
  }
  // The gun gets a part of the dip, about -0.05 at the default lowest point and a third of that
  // when aiming.
  gunDown = landValue * (rig.avatar->zoomed ? 0.1f : 0.3f);
  rig.sights->jump_offset = now > movingTime + kUnsmoothedFollow ? gunDown : 0.0f;
}

// Registers settings together with live state, so a write can change the view in mid-motion. Names
// are separate strings, so renaming a member leaves its reflected name alone. The component
// handles filled by start are not registered.
void CameraControl::reflect(engine::Reflect<CameraControl>& r) {
  r.name("CameraControl");
  r.field("playerObj", &CameraControl::playerObj);
  r.field("weaponObj", &CameraControl::weaponObj);
  r.field("PlayerCharacterComponent", &CameraControl::PlayerCharacterComponent);
  r.field("constantLooking", &CameraControl::constantLooking);
  r.field("CameraAnglesAnim", &CameraControl::CameraAnglesAnim);
  r.field("deltaAmt", &CameraControl::deltaAmt);
  r.field("returnSpeedAmt", &CameraControl::returnSpeedAmt);
  r.field("landState", &CameraControl::landState);
  r.field("landStartTime", &CameraControl::landStartTime);
  r.field("landTime", &CameraControl::landTime);
  r.field("landAmt", &CameraControl::landAmt);
  r.field("landValue", &CameraControl::landValue);
  r.field("gunDown", &CameraControl::gunDown);
  r.field("allowThirdPerson", &CameraControl::allowThirdPerson);
  r.field("allowFirstPerson", &CameraControl::allowFirstPerson);
  r.field("thirdPersonActive", &CameraControl::thirdPersonActive);
  r.field("dampVel", &CameraControl::dampVel);
  r.field("camSmoothSpeed", &CameraControl::camSmoothSpeed);
  r.field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt);
  r.field("playerObjTransform", &CameraControl::playerObjTransform);
  r.field("mainCameraTransform", &CameraControl::mainCameraTransform);
  r.field("movingTime", &CameraControl::movingTime);
  r.field("targetPos", &CameraControl::targetPos);
  r.field("targetPos2", &CameraControl::targetPos2);
  r.field("camPos", &CameraControl::camPos);
  r.field("tempLerpPos", &CameraControl::tempLerpPos);
  r.field("rollAmt", &CameraControl::rollAmt);
  r.field("lookRollAmt", &CameraControl::lookRollAmt);
  // 2-vectors read and write as (x, y, 0).
  r.property<Vec3>(
      "offset", [](CameraControl& c) { return Vec3(c.offset, 0.0f); },
      [](CameraControl& c, Vec3 v) { c.offset = Vec2(v); });
  r.property<Vec3>(
      "offsetAmt", [](CameraControl& c) { return Vec3(c.offsetAmt, 0.0f); },
      [](CameraControl& c, Vec3 v) { c.offsetAmt = Vec2(v); });
  r.field("minZoom", &CameraControl::minZoom);
  r.field("maxZoom", &CameraControl::maxZoom);
  r.field("vertical", &CameraControl::vertical);
  r.field("horizontal", &CameraControl::horizontal);
  r.field("verticalMin", &CameraControl::verticalMin);
  r.field("verticalMax", &CameraControl::verticalMax);
  r.field("angleState", &CameraControl::angleState);
  r.field("tpState", &CameraControl::tpState);
  r.field("tpPressTime", &CameraControl::tpPressTime);
  r.field("tpPressState", &CameraControl::tpPressState);
  r.field("rotating", &CameraControl::rotating);
  r.field("idleRotating", &CameraControl::idleRotating);
  r.field("rotated", &CameraControl::rotated);
  r.field("zoomDistance", &CameraControl::zoomDistance);
  r.field("previousZoomDist", &CameraControl::previousZoomDist);
  r.field("zoomState", &CameraControl::zoomState);
  r.field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol);
  r.field("rayTestPadding", &CameraControl::rayTestPadding);
  r.field("smoothedDistance", &CameraControl::smoothedDistance);
  r.field("targetDistance", &CameraControl::targetDistance);
  r.field("currentDistance", &CameraControl::currentDistance);
  r.field("direction", &CameraControl::direction);
  r.field("tpSwitching", &CameraControl::tpSwitching);
  r.field("tpScopeState", &CameraControl::tpScopeState);
  r.field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight);
  r.field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist);
  r.field("distanceVelocity", &CameraControl::distanceVelocity);
  r.field("dampVelocity", &CameraControl::dampVelocity);
  r.field("dampOrg", &CameraControl::dampOrg);
  r.field("stancePos", &CameraControl::stancePos);
  r.field("stancePosAmt", &CameraControl::stancePosAmt);
  r.field("viewUnderwater", &CameraControl::viewUnderwater);
  // Passed as a signed int with the bits kept: a mask with every layer set reads as -1, and
  // writing -1 sets every layer again.
  r.property<int>(
      "clipMask", [](CameraControl& c) { return static_cast<int>(c.clipMask); },
      [](CameraControl& c, int v) { c.clipMask = static_cast<uint32_t>(v); });
}
