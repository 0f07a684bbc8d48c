/*
 * Switches the visible body on or off late in the frame to match the look input's third-person
 * flag, then places and poses it while it shows. late_update is the gate: pose_model reads the
 * look input without a null check because its caller has already found one. Placement follows the
 * capsule's current height and the mover's stance, and the animation state comes from the avatar,
 * its gun and the mover. Mover, avatar and gun may each be absent; the body then stands idle at
 * full size.
 */
#include "fps/player/player_model.h"

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/world.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

namespace math = engine::math;

constexpr float kProneTilt = 85.0f;  // degrees forward: lying on the ground, head up a little

}  // namespace

void PlayerModel::late_update() {
  engine::GameObject* body = model.get();
  if (!body) return;
  const LookInput* look = look_input.get();
  const bool want = look && look->third_person;
  if (want != shown_) {
    body->set_active(want);
    shown_ = want;
  }
  if (want) pose_model(*body);
}

void PlayerModel::pose_model(engine::GameObject& body) {
  const LookInput* look = look_input.get();
  const PlayerMover* m = mover.get();
  if (!look->idle_rotate) model_yaw_ = look->yaw;

  // The capsule's feet: the body object is the capsule's centre.
  engine::Vec3 feet = transform().position();
  float height = m ? m->stand_height : 1.8f;
  if (m)
    if (const auto* cc = m->capsule.get()) {
      height = cc->height();
      feet = cc->transform().position() + cc->center() - math::kUp * (height * 0.5f);
    }
  const engine::Quat facing = math::angle_axis(model_yaw_, math::kUp);
  if (m && m->prone) {
    // Feet behind the capsule's centre, the body stretched forward along the ground.
    const float length = m->stand_height;
    // At a stand height of 1.8 and a prone capsule of 0.5, the model's origin goes 0.9 behind the
    // capsule's centre and 0.125 above its feet. Tilted forward, the 1.8 long body then lies
    // roughly centred on the capsule.
    const engine::Vec3 start = feet + facing * math::kBack * (length * 0.5f) + math::kUp * (height * 0.25f);
    body.transform().set_position_and_rotation(start, facing * math::angle_axis(kProneTilt, math::kRight));
    body.transform().set_local_scale(math::kOne);
  } else {
    body.transform().set_position_and_rotation(feet, facing);
    // Uses the capsule's eased height, so the model sinks together with it: 1.1 / 1.8 gives a
    // scale of about 0.61 when fully crouched.
    const float squat = m && m->stand_height > 0.0f ? math::clamp(height / m->stand_height, 0.3f, 1.0f) : 1.0f;
    body.transform().set_local_scale(engine::Vec3(1.0f, squat, 1.0f));
  }

  if (!pose_) pose_ = body.get_in_children<SoldierPose>(true);
  if (SoldierPose* pose = pose_.get()) {
    bool aiming = false;
    if (const PlayerAvatar* a = avatar.get()) {
      aiming = a->zoomed;
      if (const WeaponRack* rack = a->weapon_rack.get())
        if (const GunUnit* gun = rack->current()) aiming = aiming || gun->firing;
    }
    int state = kAnimIdle;
    // The order is the priority: aiming hides running, and running hides walking. Firing from the
    // hip counts as aiming too.
    if (aiming)
      state = kAnimShoot;
    else if (m && m->sprint_active)
      state = kAnimRun;
    else if (m && m->moving)
      state = kAnimWalk;
    pose->anim_state = state;
  }
}

void PlayerModel::reflect(engine::Reflect<PlayerModel>& r) {
  r.name("PlayerModel");
  r.field("model", &PlayerModel::model);
  r.field("tp_switch_time", &PlayerModel::tp_switch_time);
}

}  // namespace fps
