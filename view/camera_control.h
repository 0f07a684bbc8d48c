#pragma once
// Places and turns the player's view every frame: a smoothed first-person eye that adds
// the walker's eye height, stance, lean, bob and landing dip; an orbiting third-person
// view behind the player with a collision-shortened distance, entered and left with the
// camera toggle (and forced by the death replay); the composed local rotation of the
// camera object; and the landing dip pushed into the gun.
//
// Sits on the rig's main camera (tag "MainCamera"); its parent is the camera parent with
// the look input and the rig animations. Runs in late update, after the walker and the
// look input have moved and before the weapon sway places the gun at the camera.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Transform;
namespace anim {
class Animator;
}
namespace input {
class Input;
}
namespace physics {
class PhysicsWorld;
}
}  // namespace engine

namespace fps {
class PlayerMover;
class AimSights;
class LookInput;
class PlayerAvatar;
class InputMap;
class WeaponBob;
class RigAnimations;
class WeaponRack;
class GunUnit;
class PlayerModel;
}  // namespace fps

class CameraControl : public engine::Behaviour {
 public:
  engine::ObjectRef playerObj;  // the player body (avatar, walker, sights, input map)
  engine::ObjectRef weaponObj;  // the weapon holder (sway, rack); taken from the avatar
  engine::Transform* myTransform = nullptr;

  // The rig's components, found at start.
  engine::Ref<fps::PlayerMover> walker;
  engine::Ref<fps::AimSights> sights;
  engine::Ref<fps::LookInput> look_input;
  engine::Ref<fps::PlayerAvatar> avatar;
  engine::Ref<fps::InputMap> input_map;
  engine::Ref<fps::WeaponBob> weapon_bob;
  engine::Ref<fps::RigAnimations> rig_animations;
  engine::Ref<engine::anim::Animator> animator;  // on this object; may be absent
  engine::Ref<fps::WeaponRack> weapon_rack;
  engine::Ref<fps::GunUnit> weapon;  // the rack's current gun this frame
  // World re-centring: our maps are small enough never to shift the world, so no such
  // component exists and this stays empty. A scene that adds one connects its last
  // re-centre time (game seconds) here; the follow then snaps for a moment after it.
  std::function<float()> world_recentre_time;

  engine::Ref<fps::PlayerModel> PlayerCharacterComponent;  // optional
  bool constantLooking = false;
  engine::Vec3 CameraAnglesAnim{0.0f};
  engine::Quat tempCamAngles{1, 0, 0, 0};
  float deltaAmt = 0;
  float returnSpeedAmt = 4;
  bool landState = false;
  float landStartTime = 0;
  float landTime = 0.35f;
  float landAmt = 1;
  float landValue = 0;
  float gunDown = 0;
  bool allowThirdPerson = true;
  bool allowFirstPerson = true;
  bool thirdPersonActive = false;
  engine::Vec3 dampVel{0.0f};
  float camSmoothSpeed = 0.075f;
  float lerpSpeedAmt = 0;
  // The body and the main camera; handles, so a destroyed object reads as none.
  engine::ObjectRef playerObjTransform;
  engine::ObjectRef mainCameraTransform;
  float movingTime = 0;
  engine::Vec3 targetPos{1, 1, 1};
  engine::Vec3 targetPos2{0.0f};
  engine::Vec3 camPos{0.0f};
  engine::Vec3 tempLerpPos{1, 1, 1};
  float rollAmt = 0;
  float lookRollAmt = 0;
  engine::Vec2 offset{0.0f};
  engine::Vec2 offsetAmt{0.0f};
  float minZoom = 1.45f;
  float maxZoom = 10;
  float vertical = 0;
  float horizontal = 0;
  float verticalMin = -25;
  float verticalMax = 85;
  bool angleState = false;
  bool tpState = false;
  float tpPressTime = 0;
  bool tpPressState = true;
  bool rotating = false;
  bool idleRotating = false;
  bool rotated = false;
  float zoomDistance = 0;
  float previousZoomDist = 0;
  bool zoomState = false;
  float sphereSizeTpCol = 0.3f;
  float rayTestPadding = -0.5f;
  float smoothedDistance = 0;
  float targetDistance = 0;
  float currentDistance = 0;
  // The last line-of-sight hit; its collider and object pointers are only valid during
  // the frame of the cast.
  engine::physics::RaycastHit hit;
  engine::Vec3 direction{0.0f};
  engine::Quat camRotation{1, 0, 0, 0};
  bool tpSwitching = false;
  bool tpScopeState = false;
  float fpZoomHeadHeight = 1.27f;
  float tpModeSwitchZoomDist = 0.65f;
  float distanceVelocity = 0;
  float dampVelocity = 0;
  float dampOrg = 0;
  float stancePos = 0;
  float stancePosAmt = 0;
  bool viewUnderwater = false;
  uint32_t clipMask;  // layers that block the third-person camera

  CameraControl();

  // The floating remainder of `angle` by 360 (keeping its sign), clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);
  // How far the camera must come in from `zoomDistance` along `direction` from `target`
  // so that nothing blocks the view: 0 when clear, else a negative correction.
  float AdjustLineOfSight(const engine::Vec3& target, const engine::Vec3& direction);

  void start() override;
  void late_update() override;

  static void reflect(engine::Reflect<CameraControl>& r);

 private:
  struct Rig;
  bool resolve(Rig& rig);
  void toggle_camera(const Rig& rig, float now, float dt);
  void scope_in_third_person(const Rig& rig, float now);
  void follow_body(const Rig& rig, float now, float dt, float sdt, float scale);
  void third_person(const Rig& rig, float now, float dt, float sdt, float scale);
  void leave_third_person(const Rig& rig, float now);
  void first_person(const Rig& rig, float dt, float scale);
  void landing(const Rig& rig, float now, float dt);

  engine::ObjectRef camera_parent_;
  engine::input::Input* input_ = nullptr;
  engine::physics::PhysicsWorld* physics_ = nullptr;
  bool set_up_ = false;
  bool reported_incomplete_ = false;
};
